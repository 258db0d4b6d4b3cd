// A valid book, damaged one cut or one length field at a time: every load
// keeps exactly the records whose bytes were all there.
#include "crypt.h"
#include "safe_file.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr unsigned record_total = 12;
constexpr unsigned no_title = 5;  // this record has no TITLE field

// The content of the book, written by hand so that each decimal length field
// is known: its position, and whose it is.
struct Content {
    // Owner of a numeric field: a record position, or one of these.
    static constexpr int header = -1;
    static constexpr int record_count = -2;

    std::string bytes;
    std::vector<std::size_t> record_ends;  // offset just past each record
    std::vector<int> field_owners;  // the owner of every numeric field, in order

    // Writes the content with numeric field number `damaged` replaced.
    explicit Content(std::size_t damaged = SIZE_MAX, const std::string& replacement = {})
        : damaged_(damaged)
        , replacement_(replacement)
    {
        record(header, {{"H", "1"}});
        number(record_count, std::to_string(record_total));
        bytes += ' ';
        for (unsigned i = 0; i < record_total; ++i) {
            std::vector<std::pair<std::string, std::string>> fields;
            if (i != no_title)
                fields.push_back({"TITLE", title(i)});
            fields.push_back({"CONTENT", "<p>Step " + std::to_string(i) + ": stir 10 min.</p>\r\n"});
            record(static_cast<int>(i), fields);
            record_ends.push_back(bytes.size());
        }
    }

    static std::string title(unsigned i) { return "Recipe " + std::to_string(i); }

private:
    void number(int owner, const std::string& digits)
    {
        bytes += field_owners.size() == damaged_ ? replacement_ : digits;
        field_owners.push_back(owner);
    }
    void record(int owner, const std::vector<std::pair<std::string, std::string>>& items)
    {
        number(owner, std::to_string(items.size() * 2));
        bytes += ' ';
        for (const auto& [name, value] : items)
            for (const std::string* s : {&name, &value}) {
                number(owner, std::to_string(s->size()));
                bytes += ' ' + *s;
            }
    }

    std::size_t damaged_;
    std::string replacement_;
};

std::string le32(std::uint32_t value)
{
    std::string out;
    write_le32(out, value);
    return out;
}

// The two-block file around a plain content, with the default key.
std::string book_file(std::string content, std::uint32_t content_length, std::uint32_t key_length)
{
    UsrCrypt(default_book_key().c_str()).scramble(&content[0], content.size());
    std::string key = default_book_key();
    StdCrypt01().scramble(&key[0], key.size());
    return le32(content_length) + content + le32(key_length) + key;
}

std::string book_file(const std::string& content)
{
    return book_file(content, static_cast<std::uint32_t>(content.size()),
                     static_cast<std::uint32_t>(default_book_key().size()));
}

class DamagedBookTest : public ::testing::Test {
protected:
    // Loads bytes from a real file into a book that already holds one
    // record, so a failed load shows as that record left in place.
    bool load(const std::string& bytes, UserSafeFile& book)
    {
        const std::string path = dir_.path().toStdString() + "/Damaged_1";
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        NameTaggedRecord before;
        before.set("TITLE", "before");
        book.records().set(0, before);
        File file(path.c_str());
        return book.Load(file);
    }

    // The loaded records are the first `count` of the book, unchanged.
    static void expect_first_records(const UserSafeFile& book, unsigned count, const std::string& what)
    {
        ASSERT_EQ(book.record_count(), count) << what;
        for (unsigned i = 0; i < count; ++i) {
            zstring value("none");
            book.record(i).get("TITLE", value);
            EXPECT_EQ(value.str(), i == no_title ? "none" : Content::title(i)) << what << ", record " << i;
            EXPECT_EQ(book.record(i).item_count(), i == no_title ? 2u : 4u) << what << ", record " << i;
        }
    }

    QTemporaryDir dir_;
};

}  // namespace

TEST_F(DamagedBookTest, CutAtEveryLengthKeepsTheCompleteRecords)
{
    const Content content;
    const std::string whole = book_file(content.bytes);
    for (std::size_t length = 0; length <= whole.size(); ++length) {
        const std::string what = "cut at " + std::to_string(length);
        UserSafeFile book;
        book.set_key("old");
        const bool loaded = load(whole.substr(0, length), book);
        if (length < 4) {
            // Not even the content length: nothing changes.
            EXPECT_FALSE(loaded) << what;
            EXPECT_EQ(book.record_count(), 1u) << what;
            EXPECT_EQ(book.key().str(), "old") << what;
            continue;
        }
        ASSERT_TRUE(loaded) << what;
        // A short content block, or a short key block, loads with the default
        // key, which is this book's own.
        EXPECT_EQ(book.key().str(), default_book_key()) << what;
        const std::size_t content_there = std::min(length - 4, content.bytes.size());
        unsigned complete = 0;
        while (complete < record_total && content.record_ends[complete] <= content_there)
            ++complete;
        expect_first_records(book, complete, what);
        // Only a short content block is damage; a cut key block is a one-block file.
        EXPECT_EQ(book.damaged(), length - 4 < content.bytes.size()) << what;
    }
}

TEST_F(DamagedBookTest, BlockLengthsPastTheEndKeepTheContentThatIsThere)
{
    const Content content;
    const auto n = static_cast<std::uint32_t>(content.bytes.size());
    const auto k = static_cast<std::uint32_t>(default_book_key().size());
    const std::uint32_t past_end = n + 4 + k + 1;
    // The content block then takes in the key block's bytes, and a short
    // block means the default key; the records all come before the garbage.
    for (const auto& [content_length, key_length] :
         std::vector<std::pair<std::uint32_t, std::uint32_t>>{
             {past_end, k}, {0xFFFFFFFFu, k}, {n, k + 1}, {n, 0xFFFFFFFFu}}) {
        const std::string what = "N=" + std::to_string(content_length) + " K=" + std::to_string(key_length);
        UserSafeFile book;
        ASSERT_TRUE(load(book_file(content.bytes, content_length, key_length), book)) << what;
        EXPECT_EQ(book.key().str(), default_book_key()) << what;
        expect_first_records(book, record_total, what);
        EXPECT_EQ(book.damaged(), content_length != n) << what;
    }
}

TEST_F(DamagedBookTest, CountsPastTheEndDropTheRecordThatHoldsThem)
{
    const Content plain;
    for (std::size_t field = 0; field < plain.field_owners.size(); ++field) {
        const int owner = plain.field_owners[field];
        // 2^32 - 1 claims more than any book holds; 10^11 does not even fit
        // in 32 bits and reads as no number at all.
        for (const std::string& replacement : {std::string("4294967295"), std::string("99999999999")}) {
            const std::string what = "field " + std::to_string(field) + " = " + replacement;
            unsigned expected = 0;  // a damaged header leaves nothing to read after it
            if (owner == Content::record_count)
                expected = replacement == "4294967295" ? record_total : 0;
            else if (owner >= 0)
                expected = static_cast<unsigned>(owner);
            UserSafeFile book;
            ASSERT_TRUE(load(book_file(Content(field, replacement).bytes), book)) << what;
            expect_first_records(book, expected, what);
            EXPECT_TRUE(book.damaged()) << what;
        }
    }
}
