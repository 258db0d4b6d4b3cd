// Writes that fail part way must leave the old file whole and say so. The
// failure is a file size limit: it stops root too, which ignores folder
// permissions.
#include "Common.h"
#include "file_size_limit.h"
#include "program_folder.h"
#include "text_files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// The limit lets an empty book's files through, and big_value() is twice its size.
constexpr rlim_t limit_bytes = 64;

// Makes only the library folder, without CreateFolders, so the folder listings below hold just the
// files under test.
class FailedWriteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(program_.valid());
        ASSERT_EQ(::mkdir(program_.library().c_str(), 0755), 0);
    }

    // A file the limit lets through, then a change that makes it too big.
    std::string big_value() const { return std::string(2 * limit_bytes, 'x'); }

    TemporaryProgramFolder program_;
};

}  // namespace

TEST_F(FailedWriteTest, BookSaveKeepsTheOldBookAndItsSideFiles)
{
    BookDatabase book;
    ASSERT_TRUE(book.set_file_name(zstring(program_.library() + "/Soups_1")));
    ASSERT_TRUE(book.Save());
    const std::string old_book = read_text(program_.library() + "/Soups_1");
    ASSERT_LT(old_book.size(), limit_bytes);

    NameTaggedRecord record;
    record.set("TITLE", zstring(big_value()));
    book.insert(record, 0);
    // A favourite mark is also set, so the unchanged .best file shows that no marks were written
    // after the book failed.
    book.SetMark(0, favorite_mark_key, "1");
    {
        // Scoped so that the Save is the only write made under the limit.
        FileSizeLimit limit(limit_bytes);
        ASSERT_TRUE(limit.set());
        EXPECT_FALSE(book.Save());
    }
    EXPECT_EQ(read_text(program_.library() + "/Soups_1"), old_book);
    EXPECT_EQ(read_text(program_.library() + "/Soups_1.best"), "0 ") << "no side file after a failed book";
    EXPECT_EQ(folder_entries(program_.library()),
              (std::vector<std::string>{"Soups_1", "Soups_1.best", "Soups_1.meta"}));
}

TEST_F(FailedWriteTest, MarksThatCannotBeWrittenKeepTheBookAsWellAndSaySo)
{
    BookDatabase book;
    ASSERT_TRUE(book.set_file_name(zstring(program_.library() + "/Soups_1")));
    ASSERT_TRUE(book.Save());
    const std::string old_book = read_text(program_.library() + "/Soups_1");

    // The changed book still fits; its marks do not.
    NameTaggedRecord record;
    record.set("TITLE", "Pea");
    book.insert(record, 0);
    book.SetMark(0, "NOTE", zstring(big_value()));
    {
        FileSizeLimit limit(limit_bytes);
        ASSERT_TRUE(limit.set());
        EXPECT_FALSE(book.Save());
    }
    // The message is the kept-book text followed by the cause that the failed write reported.
    EXPECT_EQ(book.message().str(),
              std::string(book_kept_message) + " The file would be larger than the system allows.");
    EXPECT_EQ(read_text(program_.library() + "/Soups_1"), old_book);
    EXPECT_EQ(read_text(program_.library() + "/Soups_1.best"), "0 ");
    EXPECT_EQ(folder_entries(program_.library()),
              (std::vector<std::string>{"Soups_1", "Soups_1.best", "Soups_1.meta"}));
}

TEST_F(FailedWriteTest, SideFileWritersKeepTheOldFiles)
{
    BookDatabase book;
    ASSERT_TRUE(book.set_file_name(zstring(program_.library() + "/Soups_1")));
    book.SetMark(0, favorite_mark_key, "1");
    ASSERT_TRUE(book.WriteFavorites());
    ASSERT_TRUE(book.WriteMeta());

    // Both side files now have entries too large to fit under the limit.
    book.SetMark(1, "NOTE", zstring(big_value()));
    book.meta().set("NOTE", zstring(big_value()));
    {
        FileSizeLimit limit(limit_bytes);
        ASSERT_TRUE(limit.set());
        EXPECT_FALSE(book.WriteFavorites());
        EXPECT_FALSE(book.WriteMeta());
    }
    // The .best file written before the limit, with its one favourite mark, is unchanged, and no
    // temporary file was left.
    EXPECT_EQ(read_text(program_.library() + "/Soups_1.best"), "1 2 5 \tBEST1 1");
    EXPECT_EQ(read_text(program_.library() + "/Soups_1.meta"), "0 ");
    EXPECT_EQ(folder_entries(program_.library()), (std::vector<std::string>{"Soups_1.best", "Soups_1.meta"}));
}

TEST_F(FailedWriteTest, OptionsSaveKeepsTheOldFile)
{
    const std::string path = program_.path() + "/_optiond.dat";
    write_text(path, "2 5 HINTS1 0");
    ProgramOptions options(program_.zpath());
    options.options().set("NOTE", zstring(big_value()));
    {
        FileSizeLimit limit(limit_bytes);
        ASSERT_TRUE(limit.set());
        EXPECT_FALSE(options.Save());
    }
    EXPECT_EQ(read_text(path), "2 5 HINTS1 0");
    // Only the library folder and the old options file remain.
    EXPECT_EQ(folder_entries(program_.path()), (std::vector<std::string>{"_L_", "_optiond.dat"}));
    options.options().remove("NOTE");
}
