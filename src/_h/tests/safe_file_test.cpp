/*
 * Tests the book file: a little-endian 32-bit content length, the content scrambled with the
 * book's key, then a 32-bit key length and the key scrambled with StdCrypt01. The content is the
 * header record, the record count and the records. The tests pin exact sizes, round-trip every
 * byte value, load a file with only the content block, drop search marks on save, keep complete
 * records when the count claims more, and refuse a missing file, the placeholder name, a failed
 * write and a stream that cannot seek, in each case without losing the old book.
 */
#include "crypt.h"
#include "safe_file.h"
#include "text_files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <csignal>
#include <fstream>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Takes the content length n from the first four bytes, then unscrambles the n content bytes that
// follow them.
std::string unscrambled_content(const std::string& file, const std::string& key)
{
    const std::uint32_t n = read_le32(file.data());
    std::string content = file.substr(4, n);
    UsrCrypt(key.c_str()).unscramble(&content[0], content.size());
    return content;
}

NameTaggedRecord recipe(const char* title, const char* content)
{
    NameTaggedRecord r;
    r.set("TITLE", title);
    r.set("CONTENT", content);
    return r;
}

class SafeFileTest : public ::testing::Test {
protected:
    zstring path(const char* name) const { return zstring(dir_.path().toStdString().c_str()) + "/" + name; }
    QTemporaryDir dir_;
};

}  // namespace

TEST_F(SafeFileTest, EmptyBookIs22BytesAndOneRecipeGivesThe41ContentBytes)
{
    UserSafeFile empty;
    File target(path("Empty_1"));
    ASSERT_TRUE(empty.Save(target));
    const std::string bytes = read_text(path("Empty_1").str());
    ASSERT_EQ(bytes.size(), 22u);
    // 22 = 4 + 4 content bytes + 4 + 10 key bytes; the content "0 0 " is an empty header record
    // followed by a record count of 0.
    EXPECT_EQ(unscrambled_content(bytes, default_book_key()), "0 0 ");
    EXPECT_EQ(read_le32(bytes.data() + 8), 10u);
    std::string key = bytes.substr(12);
    StdCrypt01().unscramble(&key[0], key.size());
    EXPECT_EQ(key, default_book_key());

    UserSafeFile soup;
    soup.records().set(0, recipe("Soup", "<p>Hot</p>"));
    File soup_file(path("Soup_2"));
    ASSERT_TRUE(soup.Save(soup_file));
    const std::string soup_bytes = read_text(path("Soup_2").str());
    EXPECT_EQ(unscrambled_content(soup_bytes, default_book_key()), "0 1 4 5 TITLE4 Soup7 CONTENT10 <p>Hot</p>");
    // 41 = "0 1 " (4) + the 37-byte soup record, followed by the 4-byte key length and the 10 key
    // bytes.
    EXPECT_EQ(soup_bytes.size(), 4u + 41u + 4u + 10u);
    EXPECT_EQ(soup.file_name(), path("Soup_2"));
}

TEST_F(SafeFileTest, RoundTripOfEveryByteValueAndOfAnEmptyKey)
{
    std::string all;
    for (int b = 1; b < 256; ++b)
        all += static_cast<char>(b);
    UserSafeFile book;
    book.header().set("H", "1");
    book.records().set(0, recipe("A", all.c_str()));
    book.records().set(1, recipe("B\r\n12", "x"));
    book.records().set(2, recipe("C", ""));
    // With an empty key the key length after the content is 0, and Load gives back an empty key.
    book.set_key("");
    File file(path("All_1"));
    ASSERT_TRUE(book.Save(file));
    EXPECT_EQ(read_le32(read_text(path("All_1").str()).data() + 4 + read_le32(read_text(path("All_1").str()).data())), 0u);

    UserSafeFile back;
    File in(path("All_1"));
    ASSERT_TRUE(back.Load(in));
    EXPECT_TRUE(back.key().empty());
    ASSERT_EQ(back.record_count(), 3u);
    zstring value;
    back.record(0).get("CONTENT", value);
    EXPECT_EQ(value.str(), all);
    back.record(1).get("TITLE", value);
    EXPECT_EQ(value.str(), "B\r\n12");
    back.header().get("H", value);
    EXPECT_EQ(value.str(), "1");
    // remove shifts the later records down, so the former record 1 is now at position 0.
    back.remove(0);
    back.record(0).get("TITLE", value);
    EXPECT_EQ(value.str(), "B\r\n12") << "records are addressed by their position";
}

TEST_F(SafeFileTest, OneBlockFileLoadsWithTheDefaultKey)
{
    // A plain SafeFile writes only the length and the content; UserSafeFile then loads it with the
    // default book key in place of the key it had before.
    SafeFile one;
    one.records().set(0, recipe("Pie", "crust"));
    File file(path("One_1"));
    ASSERT_TRUE(one.Save(file));
    const std::string bytes = read_text(path("One_1").str());
    EXPECT_EQ(bytes.size(), 4u + read_le32(bytes.data()));

    UserSafeFile book;
    book.set_key("other");
    File in(path("One_1"));
    ASSERT_TRUE(book.Load(in));
    EXPECT_EQ(book.key().str(), default_book_key());
    ASSERT_EQ(book.record_count(), 1u);

    // A SafeFile treats a missing file as an empty book and succeeds, unlike UserSafeFile in the
    // next test.
    SafeFile missing;
    File none(path("None_1"));
    EXPECT_TRUE(missing.Load(none));
    EXPECT_EQ(missing.record_count(), 0u);
}

TEST_F(SafeFileTest, SearchMarksAreNeverSaved)
{
    // The marks field anywhere in a record, once or twice; a value that
    // merely reads ".hm." stays.
    UserSafeFile book;
    NameTaggedRecord marked = recipe("Soup", "Hot <b>leek</b>");
    marked.set(".hm.", "Hot <B>leek</B>");
    book.records().append(marked);
    book.records().append(recipe("Plain", ".hm."));
    std::string doubled("6 4 .hm.1 a5 TITLE3 Pie4 .hm.1 b");
    book.records().append(NameTaggedRecord(RecordView(doubled)));
    File file(path("Marked_1"));
    ASSERT_TRUE(book.Save(file));
    // Every marks field is dropped on save, both occurrences in the third record, whose element
    // count falls from 6 to 2, while the value ".hm." under CONTENT stays.
    EXPECT_EQ(unscrambled_content(read_text(path("Marked_1").str()), default_book_key()),
              "0 3 4 5 TITLE4 Soup7 CONTENT15 Hot <b>leek</b>4 5 TITLE5 Plain7 CONTENT4 .hm.2 5 TITLE3 Pie");
    ASSERT_EQ(book.record_count(), 3u);
    EXPECT_TRUE(book.record(0).has(".hm.")) << "the book in memory keeps its marks";
}

TEST_F(SafeFileTest, MissingFileAndPlaceholderGate)
{
    UserSafeFile book;
    book.records().set(0, recipe("Keep", "me"));
    File none(path("None_1"));
    // A failed Load keeps the records already in memory and leaves a message.
    EXPECT_FALSE(book.Load(none));
    EXPECT_EQ(book.record_count(), 1u);
    EXPECT_FALSE(book.message().empty());

    EXPECT_FALSE(book.Save());
    File placeholder(path("default.file"));
    // The placeholder name is refused and not created; once a file of that name exists on disk,
    // the save goes through.
    EXPECT_FALSE(book.Save(placeholder));
    EXPECT_FALSE(file_exists(path("default.file")));
    std::ofstream(path("default.file").str()) << "x";
    EXPECT_TRUE(book.Save(placeholder));
}

TEST_F(SafeFileTest, ShortRecordListKeepsTheCompleteRecords)
{
    // Claims five records, holds three.
    std::string content = "0 5 ";
    for (const char* t : {"A", "B", "C"})
        content += "2 5 TITLE1 " + std::string(t);
    UsrCrypt(default_book_key().c_str()).scramble(&content[0], content.size());
    std::string bytes;
    write_le32(bytes, static_cast<std::uint32_t>(content.size()));
    bytes += content;
    std::ofstream(path("Short_1").str(), std::ios::binary) << bytes;

    UserSafeFile book;
    File file(path("Short_1"));
    // The count claims five records, but Load still succeeds and keeps the three complete ones.
    ASSERT_TRUE(book.Load(file));
    EXPECT_EQ(book.record_count(), 3u);
}

TEST_F(SafeFileTest, AFailedWriteReturnsFalseAndKeepsTheOldBook)
{
    UserSafeFile old_book;
    old_book.records().set(0, recipe("Old", "x"));
    File file(path("Book_1"));
    ASSERT_TRUE(old_book.Save(file));
    const std::string before = read_text(path("Book_1").str());

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Files of this process may not grow past 1 KB, so the write fails
        // even where permissions would not stop it (as root).
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{1024, 1024};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        UserSafeFile new_book;
        new_book.records().set(0, recipe("New", std::string(4096, 'y').c_str()));
        File target(path("Book_1"));
        // The child exits 0 only when Save returned false and left a message.
        const bool saved = new_book.Save(target);
        ::_exit(!saved && !new_book.message().empty() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "Save did not report the failed write";
    EXPECT_EQ(read_text(path("Book_1").str()), before);
    // Besides the unchanged bytes, the folder holds no leftover hidden file from the cut save.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"Book_1"});
}

TEST_F(SafeFileTest, AStreamThatCannotSeekIsRefusedAndTheBookKept)
{
    UserSafeFile soup;
    soup.records().set(0, recipe("Soup", "<p>Hot</p>"));
    File file(path("Soup_1"));
    ASSERT_TRUE(soup.Save(file));
    std::string bytes = read_text(path("Soup_1").str());

    // The buffer only sets its get area, so seeking falls to the std::streambuf defaults, which
    // fail; read_book must then return false and keep the records and the key it had.
    struct NoSeek : std::streambuf {
        explicit NoSeek(std::string& bytes) { setg(&bytes[0], &bytes[0], &bytes[0] + bytes.size()); }
    } buffer(bytes);
    std::istream in(&buffer);
    UserSafeFile book;
    book.records().set(0, recipe("Keep", "me"));
    book.set_key("own");
    EXPECT_FALSE(book.read_book(in));
    EXPECT_FALSE(book.message().empty());
    ASSERT_EQ(book.record_count(), 1u);
    EXPECT_EQ(book.key().str(), "own");
    zstring title;
    book.record(0).get("TITLE", title);
    EXPECT_EQ(title.str(), "Keep");
}
