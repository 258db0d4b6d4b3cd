// kitchenry-book titles and repair, run as the program people run.
#include "crypt.h"
#include "safe_file.h"
#include "tool_run.h"
#include "text_files.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>
#include <string>
#include <vector>

namespace {

class BookToolTest : public ::testing::Test {
protected:
    std::string path(const char* name) const { return dir_.path().toStdString() + "/" + name; }
    QString qpath(const char* name) const { return QString::fromStdString(path(name)); }

    // Titles in book order; the third record has no TITLE.
    void save_book(SafeFile& book, const char* name, const zstring& key)
    {
        const std::vector<const char*> titles = {"Soup", "Caf\xe9 au lait", nullptr, "Pie\t2  "};
        for (unsigned i = 0; i < titles.size(); ++i) {
            NameTaggedRecord record;
            if (titles[i])
                record.set("TITLE", titles[i]);
            record.set("CONTENT", ("<p>Recipe " + std::to_string(i) + "</p>").c_str());
            book.records().append(record);
        }
        book.set_key(key);
        File file(path(name).c_str());
        ASSERT_TRUE(book.Save(file));
    }
    // The empty third line stands for the record that has no TITLE.
    static constexpr const char* expected_titles = "Soup\nCaf\xe9 au lait\n\nPie\t2  \n";

    QTemporaryDir dir_;
};

}  // namespace

TEST_F(BookToolTest, TitlesPrintsEveryTitleBytesUnchanged)
{
    UserSafeFile book;
    save_book(book, "Two_1", "own key");
    SafeFile one_block;
    // One book is saved with its own key, the other as a plain SafeFile with the default key. Both
    // must list the same titles with nothing on stderr.
    save_book(one_block, "One_1", default_book_key().c_str());
    for (const char* name : {"Two_1", "One_1"}) {
        const ToolRun run = run_tool({"titles", qpath(name)});
        EXPECT_EQ(run.exit_code, 0) << name;
        EXPECT_EQ(run.out, expected_titles) << name;
        EXPECT_TRUE(run.err.empty()) << name << ": " << run.err;
    }
    expect_one_error_line(run_tool({"titles", qpath("Missing_1")}), "missing book");
}

TEST_F(BookToolTest, RepairKeepsTheKeyAndWhatCouldBeRead)
{
    UserSafeFile book;
    save_book(book, "Whole_1", "own key");
    ToolRun run = run_tool({"repair", qpath("Whole_1"), qpath("Copy_1")});
    EXPECT_EQ(run.exit_code, 0);
    // A repair of an undamaged book keeps all four records, and the check below shows that the
    // copy keeps the book's own key too.
    EXPECT_EQ(run.out, "4\n");
    UserSafeFile copy;
    File copy_file(path("Copy_1").c_str());
    ASSERT_TRUE(copy.Load(copy_file));
    EXPECT_EQ(copy.key().str(), "own key");
    EXPECT_EQ(copy.record_count(), 4u);

    // Cut inside the last record: the three before it are kept. The key
    // block goes with the cut, so only a book with the default key can be
    // read back this way.
    UserSafeFile plain;
    save_book(plain, "Plain_1", default_book_key().c_str());
    const std::string whole = read_text(path("Plain_1"));
    // Keeps the four-byte little-endian count at the start and all but the last three bytes of the
    // span that count covers. With a count of 1000, for example, the cut file is 1001 bytes long.
    std::ofstream(path("Cut_1"), std::ios::binary) << whole.substr(0, 4 + read_le32(whole.data()) - 3);
    run = run_tool({"repair", qpath("Cut_1"), qpath("Repaired_1")});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.out, "3\n");
    UserSafeFile repaired;
    File repaired_file(path("Repaired_1").c_str());
    ASSERT_TRUE(repaired.Load(repaired_file));
    ASSERT_EQ(repaired.record_count(), 3u);
    EXPECT_EQ(repaired.key().str(), default_book_key());
    // Only the three records before the cut are listed, so the untitled third one still shows as
    // an empty line.
    EXPECT_EQ(run_tool({"titles", qpath("Repaired_1")}).out, "Soup\nCaf\xe9 au lait\n\n");

    // An existing new book is never replaced.
    const std::string before = read_text(path("Copy_1"));
    expect_one_error_line(run_tool({"repair", qpath("Cut_1"), qpath("Copy_1")}), "existing NEWBOOK");
    EXPECT_EQ(read_text(path("Copy_1")), before);
    expect_one_error_line(run_tool({"repair", qpath("Missing_1"), qpath("New_1")}), "missing BOOK");
    // A failed repair from a missing book must not even create the new file.
    EXPECT_FALSE(file_exists(path("New_1").c_str()));
}

TEST_F(BookToolTest, UsageErrorsExitTwoWithTheUsageText)
{
    const std::vector<QStringList> wrong = {
        {}, {"unknown"}, {"titles"}, {"titles", "a", "b"}, {"repair", "a"}, {"repair", "a", "b", "c"}};
    for (const QStringList& arguments : wrong) {
        const ToolRun run = run_tool(arguments);
        const std::string what = arguments.join(' ').toStdString();
        EXPECT_EQ(run.exit_code, 2) << what;
        // rfind starting at position 0 can only match there, so this checks that stderr begins
        // with "usage:".
        EXPECT_EQ(run.err.rfind("usage:", 0), 0u) << what;
        EXPECT_TRUE(run.out.empty()) << what;
    }
}
