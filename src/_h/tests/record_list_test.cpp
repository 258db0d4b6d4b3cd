// The compact record list: stored forms kept in place, anything else rebuilt
// or cut off, and memory sized by the bytes that are really there.
#include "allocation_probe.h"
#include "crypt.h"
#include "record_list.h"
#include "safe_file.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>
#include <string>
#include <vector>

namespace {

// Collects every record's stored form in list order, so a whole list can be checked against
// expected strings with one equality.
std::vector<std::string> forms_of(const RecordList& list)
{
    std::vector<std::string> forms;
    for (const RecordView record : list)
        forms.emplace_back(record.form());
    return forms;
}

// Builds a record with a TITLE field only; for a one-letter title its stored form is "2 5 TITLE1
// A".
NameTaggedRecord titled(const char* title)
{
    NameTaggedRecord record;
    record.set("TITLE", title);
    return record;
}

}  // namespace

TEST(RecordListTest, ReadKeepsStoredFormsAndRebuildsTheRest)
{
    // For each case: the bytes given to read, the record count they claim, the forms expected
    // afterwards, and whether read should report every counted record as whole.
    struct Case {
        const char* what;
        std::string bytes;
        std::uint32_t count;
        std::vector<std::string> forms;
        bool complete;
    };
    // Each element is its length, a space and its bytes: the count 4, then "5 TITLE", "4 Soup", "7
    // CONTENT" and "3 hot".
    const std::string soup = "4 5 TITLE4 Soup7 CONTENT3 hot";
    const std::vector<Case> cases = {
        {"stored forms", soup + "0 2 1 A0 ", 3, {soup, "0 ", "2 1 A0 "}, true},
        {"white space before numbers", " \n4 5 TITLE 4 Soup7 CONTENT3 hot", 1, {soup}, true},
        {"leading zeros", "04 05 TITLE4 Soup7 CONTENT3 hot", 1, {soup}, true},
        {"another separator byte", "4\n5\tTITLE4 Soup7 CONTENT3 hot", 1, {soup}, true},
        {"a zero byte ends its element", std::string("2 1 A4 a\0bc", 11), 1, {"2 1 A1 a"}, true},
        {"search marks are dropped", "6 5 TITLE4 Soup4 .hm.3 <b>7 CONTENT3 hot", 1, {soup}, true},
        {"an odd count keeps its last name", "3 1 A1 b1 C", 1, {"3 1 A1 b1 C"}, true},
        {"a cut record ends the list", soup + "4 5 TITLE4 So", 2, {soup}, false},
        {"a cut count ends the list", soup + "4", 2, {soup}, false},
        {"fewer records than counted", soup, 3, {soup}, false},
        {"a number past 32 bits", "4294967296 ", 1, {}, false},
    };
    for (const Case& c : cases) {
        RecordList list;
        std::string bytes = c.bytes;
        // read gets its own copy of the bytes through the move; the ".hm." argument names the
        // field that the search-marks case expects to be dropped.
        EXPECT_EQ(list.read(std::move(bytes), 0, c.count, ".hm."), c.complete) << c.what;
        EXPECT_EQ(forms_of(list), c.forms) << c.what;
    }
}

TEST(RecordListTest, ChangesAddressRecordsByPosition)
{
    RecordList list;
    list.append(titled("A"));
    // Setting position 3 of a one-record list fills positions 1 and 2 with records that have no
    // fields ("0 ").
    list.set(3, titled("D"));
    EXPECT_EQ(forms_of(list), (std::vector<std::string>{"2 5 TITLE1 A", "0 ", "0 ", "2 5 TITLE1 D"}));
    // Traced: [A, 0, 0, D] becomes [A, B, 0, 0, D] after the insert and [A, B, 0, D] after
    // removing position 2, so the 2000 appends give 2004.
    list.insert(1, titled("B").view());
    list.remove(2);
    // A record of the list itself goes in whole while the list grows.
    for (int i = 0; i < 2000; ++i)
        list.append(list[0]);
    EXPECT_EQ(list.count(), 2004u);
    EXPECT_EQ(list[2003].form(), "2 5 TITLE1 A");
    // keep builds the list from the given positions in the given order; 99999 lies past the end
    // and yields a record without fields, like list[7] below.
    list.keep({3, 1, 99999});
    EXPECT_EQ(forms_of(list), (std::vector<std::string>{"2 5 TITLE1 D", "2 5 TITLE1 B", "0 "}));
    EXPECT_EQ(list.record(1).record_index(), 1u);

    const RecordList copy(list);
    EXPECT_EQ(forms_of(copy), forms_of(list));
    EXPECT_EQ(copy.bytes_in_use(), list.bytes_in_use());
    EXPECT_EQ(list[7].form(), "0 ") << "past the end: a record without fields";
}

TEST(RecordListTest, HostileCountsAllocateOnlyForTheBytesThere)
{
    // 17 bytes that claim a content of 4 GB and 4 billion records.
    std::string content = "0 4294967295 ";
    // Scrambled with the default book key like a saved content block, and after the 4-byte length
    // of 0xFFFFFFFF this gives 4 + 13 = 17 bytes.
    UsrCrypt(default_book_key().c_str()).scramble(&content[0], content.size());
    std::string file;
    write_le32(file, 0xFFFFFFFFu);
    file += content;
    QTemporaryDir dir;
    const std::string path = dir.path().toStdString() + "/Hostile_1";
    std::ofstream(path, std::ios::binary) << file;

    UserSafeFile book;
    File book_file(path.c_str());
    AllocationProbe probe;
    ASSERT_TRUE(book.Load(book_file));
    // The largest single allocation must stay far below what either claimed count would need.
    EXPECT_LT(probe.largest(), 64u * 1024);
    EXPECT_EQ(book.record_count(), 0u);
    EXPECT_TRUE(book.damaged());

    RecordList list;
    AllocationProbe list_probe;
    list.read(std::string(1000, '0'), 0, 4294967295u, "");
    // 1000 bytes can hold at most 500 records, so 500 spans of 12 bytes plus the 1000 bytes
    // themselves give the 7000-byte bound.
    EXPECT_LE(list_probe.largest(), 1000u / 2 * 12 + 1000) << "spans for at most one record per two bytes";
}
