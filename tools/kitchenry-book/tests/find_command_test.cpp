// kitchenry-book find and index: the library's recipes best first, the
// index kept where the library's program keeps it, and what is refused.
#include "marked_books.h"
#include "tool_run.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <filesystem>

namespace {

// The books are saved in a _L_ folder inside the temporary folder. The default index location is a
// cache folder beside it.
class FindCommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        ASSERT_TRUE(QDir(dir_.path()).mkdir("_L_"));
    }
    QString library() const { return dir_.path() + "/_L_"; }
    void save(const std::string& name, const std::vector<std::string>& titles)
    {
        save_marked_book(library().toStdString() + "/" + name, titles);
    }

    QTemporaryDir dir_;
};

TEST_F(FindCommandTest, PrintsBookPositionAndTitleBestFirst)
{
    save("Soups_2", {"Leek Soup", "Lemon Chicken Soup", "Fish Soup"});
    save("Mains_3", {"Roast Lemon Chicken", "Chicken Pie"});
    const ToolRun found = run_tool({"find", library(), "lemon", "chicken"});
    ASSERT_EQ(found.exit_code, 0) << found.err;
    // Only titles holding both words are printed, as book, zero-based position and title. The two
    // matches may rank either way.
    EXPECT_TRUE(found.out == "Soups\t1\tLemon Chicken Soup\nMains\t0\tRoast Lemon Chicken\n"
                || found.out == "Mains\t0\tRoast Lemon Chicken\nSoups\t1\tLemon Chicken Soup\n")
        << found.out;
    // The first run made the index, with a progress line.
    EXPECT_NE(found.err.find("Indexing the library"), std::string::npos) << found.err;
    EXPECT_TRUE(std::filesystem::exists(dir_.path().toStdString() + "/cache/library-index"));

    const ToolRun limited = run_tool({"find", library(), "soup", "--limit", "2"});
    ASSERT_EQ(limited.exit_code, 0) << limited.err;
    EXPECT_EQ(std::count(limited.out.begin(), limited.out.end(), '\n'), 2);
    // The second run reuses the index, so it prints no progress line.
    EXPECT_TRUE(limited.err.empty()) << limited.err;

    const ToolRun index = run_tool({"index", library()});
    ASSERT_EQ(index.exit_code, 0) << index.err;
    // index finds both books already indexed and indexes none of them.
    EXPECT_NE(index.out.find("The index of 2 books is up to date (0 indexed now)"), std::string::npos) << index.out;
}

// Books keep titles in UTF-8 or in Windows-1252; the results are one
// line each, all in UTF-8, as the window shows them.
TEST_F(FindCommandTest, PrintsEveryTitleInUtf8OnOneLine)
{
    save("Desserts_2", {"Cr\xE8me Br\xFBl\xE9" "e", "Lemon\tTart\nwith Cr\xE8me"});
    const ToolRun found = run_tool({"find", library(), "creme"});
    ASSERT_EQ(found.exit_code, 0) << found.err;
    // The search word without accents matches the accented titles. The tab and newline inside the
    // second title each print as one space, so every result stays on one line.
    EXPECT_EQ(found.out, "Desserts\t0\tCr\u00e8me Br\u00fbl\u00e9e\nDesserts\t1\tLemon Tart with Cr\u00e8me\n");
}

TEST_F(FindCommandTest, RefusesWhatItCannotDo)
{
    // An empty library fails both find and index with a single error line.
    expect_one_error_line(run_tool({"find", library(), "soup"}), "an empty library");
    expect_one_error_line(run_tool({"index", library()}), "index of an empty library");
    save("Soups_2", {"Leek Soup"});
    // A query made only of an exclusion (a leading '-') is refused.
    expect_one_error_line(run_tool({"find", library(), "-soup"}), "only an exclusion");
    for (const QStringList& wrong : {QStringList{"find", library()}, QStringList{"find", library(), "soup", "--limit"},
                                     QStringList{"find", library(), "soup", "--limit", "0"},
                                     QStringList{"find", library(), "soup", "--limit", "x"}, QStringList{"index"}})
        EXPECT_EQ(run_tool(wrong).exit_code, 2) << wrong.join(' ').toStdString();
}

TEST_F(FindCommandTest, ALibraryFolderOfAnotherNameIsIndexedInTheUsersCache)
{
    ASSERT_TRUE(QDir(dir_.path()).mkdir("books"));
    save_marked_book(dir_.path().toStdString() + "/books/Soups_2", {"Leek Soup"});
    const QString cache = dir_.path() + "/user-cache";
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Points the user cache into the temporary folder so the test never touches the real one.
    environment.insert("XDG_CACHE_HOME", cache);
    const ToolRun found = run_tool({"find", dir_.path() + "/books", "leeks"}, environment);
    ASSERT_EQ(found.exit_code, 0) << found.err;
    EXPECT_EQ(found.out, "Soups\t0\tLeek Soup\n");
    EXPECT_TRUE(QDir(cache + "/kitchenry/library-index").exists());
    // No cache folder is made beside a library folder of another name.
    EXPECT_FALSE(QDir(dir_.path() + "/cache").exists());
}

// A program folder on a disc or a read-only share, or with a file where
// its cache folder belongs: the library is still searched.
TEST_F(FindCommandTest, AProgramFolderWhereTheIndexCannotBeWrittenKeepsItInTheUsersCache)
{
    save("Soups_2", {"Leek Soup"});
    // A plain file named cache stands where the index's cache folder would go.
    QFile in_the_way(dir_.path() + "/cache");
    ASSERT_TRUE(in_the_way.open(QIODevice::WriteOnly));
    in_the_way.close();
    const QString cache = dir_.path() + "/user-cache";
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_CACHE_HOME", cache);
    const ToolRun found = run_tool({"find", library(), "leeks"}, environment);
    ASSERT_EQ(found.exit_code, 0) << found.err;
    EXPECT_EQ(found.out, "Soups\t0\tLeek Soup\n");
    EXPECT_TRUE(QDir(cache + "/kitchenry/library-index").exists());
    // The file in the way is left as it was.
    EXPECT_TRUE(QFileInfo(dir_.path() + "/cache").isFile());
}

}  // namespace
