// The library operations that rewrite a book on disk: duplicate removal,
// record deletion, a new book over an old one, the CSV of all titles, and
// the clean-up after killed saves.
#include "Maintenance.h"
#include "allocation_probe.h"
#include "program_folder.h"
#include "text_files.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include <sys/stat.h>

namespace {

// Each test gets a fresh temporary program folder with the library folders created. library_ is
// built from program_'s path, so program_ must stay declared first.
class BookOperationsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // ASSERT stops the test here when the temporary folder could not be made.
        ASSERT_TRUE(program_.valid());
        library_.CreateFolders();
    }

    std::string path(const std::string& name) const { return program_.library() + "/" + name; }

    // A library book whose marks name their own records, so a mark that
    // sits beside another record shows.
    BookDatabase saved_book(const char* file, const std::vector<const char*>& titles)
    {
        BookDatabase book;
        for (unsigned i = 0; i < titles.size(); ++i) {
            NameTaggedRecord record;
            record.set("TITLE", titles[i]);
            record.set("CONTENT", zstring(("body " + std::to_string(i)).c_str()));
            book.records().append(record);
            // Each mark "FOR" equals its record's CONTENT ("body i"), which lets on_disk tell
            // whether a mark still sits beside its own record.
            book.SetMark(i, "FOR", zstring(("body " + std::to_string(i)).c_str()));
        }
        File target(zstring(path(file)));
        EXPECT_TRUE(book.Save(target));
        return book;
    }

    // "title/mark" for each record of the book as it is on disk.
    std::vector<std::string> on_disk(const char* file) const
    {
        BookDatabase book;
        File source(zstring(path(file)));
        EXPECT_TRUE(book.Load(source));
        std::vector<std::string> rows;
        for (unsigned i = 0; i < book.record_count(); ++i) {
            zstring content;
            zstring mark;
            book.record(i).get("CONTENT", content);
            book.record_marks()[i].get("FOR", mark);
            // For the record "Pie" with CONTENT "body 0" and mark "body 0", the row is "Pie/own".
            // A mark that moved shows up as the other record's body text instead.
            rows.push_back(std::string(TitleCaption(book.record(i))) + "/" + (mark == content ? "own" : mark.str()));
        }
        return rows;
    }

    TemporaryProgramFolder program_;
    DefaultFolderLibrary library_{program_.zpath()};
};

}  // namespace

TEST_F(BookOperationsTest, DuplicateRemovalSavesTheBookWithItsMarks)
{
    // "Pie" appears twice, so one record goes and three are left. The expected rows come out in
    // title order (Cake, Pie, Tart), not in the order the records were added, and each still has
    // its own mark.
    BookDatabase book = saved_book("Pies_4", {"Pie", "Cake", "Pie", "Tart"});
    unsigned count = 0;
    std::ostringstream report;
    zstring message;
    ASSERT_TRUE(RemoveDuplicatesAndSave(book, count, report, message)) << message.c_str();
    EXPECT_EQ(count, 1u);
    EXPECT_EQ(report.str(), "Duplicate Titles (DELETED)\n==========================\nPie\n========\n1 deleted.\n");
    EXPECT_EQ(book.record_count(), 3u);
    EXPECT_EQ(on_disk("Pies_4"), (std::vector<std::string>{"Cake/own", "Pie/own", "Tart/own"}));
    // Only the book and its two side files remain: nothing else is left in the library after the
    // save.
    EXPECT_EQ(folder_entries(program_.library()), (std::vector<std::string>{"Pies_4", "Pies_4.best", "Pies_4.meta"}));
}

TEST_F(BookOperationsTest, DeletionSavesTheBookWithItsMarksAndNamesTheRecord)
{
    BookDatabase book = saved_book("Pies_4", {"Pie", "Cake", "Tart"});
    zstring title;
    zstring message;
    ASSERT_TRUE(DeleteRecordAndSave(book, 1, title, message)) << message.c_str();
    EXPECT_EQ(title.str(), "Cake");
    EXPECT_EQ(on_disk("Pies_4"), (std::vector<std::string>{"Pie/own", "Tart/own"}));

    // After the delete only positions 0 and 1 exist, so 2 is refused and the book keeps its two
    // records.
    EXPECT_FALSE(DeleteRecordAndSave(book, 2, title, message));
    EXPECT_EQ(message.str(), "No such record.");
    EXPECT_EQ(book.record_count(), 2u);
}

TEST_F(BookOperationsTest, DeletingARecordOfALargeBookCopiesItOnce)
{
    // About 4 MB of recipes, loaded as the window holds a book.
    std::vector<std::string> titles;
    // 2000 titles of just over 2000 bytes each make about 4 MB of records.
    for (unsigned i = 0; i < 2000; ++i)
        titles.push_back("Recipe " + std::to_string(i) + std::string(2000, 'x'));
    std::vector<const char*> title_pointers;
    for (const std::string& title : titles)
        title_pointers.push_back(title.c_str());
    saved_book("Large_1", title_pointers);
    BookDatabase book;
    File file(zstring(path("Large_1")));
    ASSERT_TRUE(book.Load(file));
    const std::size_t size = book.records().bytes_in_use();

    zstring title;
    zstring message;
    AllocationProbe probe;
    ASSERT_TRUE(DeleteRecordAndSave(book, 7, title, message)) << message.c_str();
    // The book is changed on one copy, which it takes over once saved
    // (moved, not copied again), and the writer's buffers do not grow with
    // the book.
    EXPECT_GT(probe.total(), size);
    // With size about 4 MB, the limit is about 4.5 MB plus 2 MiB (2u << 20 is 2,097,152 bytes), or
    // about 6.6 MB. A second full copy of the book would pass 8 MB and fail the test.
    EXPECT_LT(probe.total(), size + size / 8 + (2u << 20));
}

TEST_F(BookOperationsTest, ANewBookReplacesTheOldOneWithoutItsMarks)
{
    saved_book("Pies_4", {"Pie", "Cake"});
    // A hand-written meta entry, which the new book must not inherit.
    write_text(path("Pies_4.meta"), "2 6 AUTHOR3 Ann");
    BookDatabase book;
    book.set_title("Pies");
    book.set_icon_number(4);
    ASSERT_TRUE(library_.AssignBookFileName(book));
    // Title "Pies" with icon 4 gives the same file name as the old book, which on_disk("Pies_4")
    // checks below.
    EXPECT_FALSE(read_text(path("Pies_4")).empty()) << "naming the book touches nothing";
    NameTaggedRecord record;
    record.set("TITLE", "Tart");
    book.records().append(record);
    zstring message;
    ASSERT_TRUE(SaveNewBook(book, message)) << message.c_str();
    EXPECT_EQ(on_disk("Pies_4"), (std::vector<std::string>{"Tart/own"}));
    // "0 " is a side file with no entries, for both the marks and the meta.
    EXPECT_EQ(read_text(path("Pies_4.best")), "0 ");
    EXPECT_EQ(read_text(path("Pies_4.meta")), "0 ");
    EXPECT_EQ(folder_entries(program_.library()), (std::vector<std::string>{"Pies_4", "Pies_4.best", "Pies_4.meta"}));
}

TEST_F(BookOperationsTest, AFolderInPlaceOfASideFileKeepsTheBookAndSaysSo)
{
    BookDatabase book = saved_book("Pies_4", {"Pie", "Cake", "Tart"});
    const std::string old_book = read_text(path("Pies_4"));
    for (const char* side : {"Pies_4.best", "Pies_4.meta"}) {
        std::remove(path(side).c_str());
        // Each side file in turn is replaced by a folder so that saving it fails.
        ASSERT_EQ(::mkdir(path(side).c_str(), 0755), 0);
        zstring title;
        zstring message;
        EXPECT_FALSE(DeleteRecordAndSave(book, 1, title, message)) << side;
        EXPECT_EQ(message.str(), "Unable to save the book; it is left as it was. A folder of that name is in the way.")
            << side;
        EXPECT_EQ(book.record_count(), 3u) << side;
        EXPECT_TRUE(read_text(path("Pies_4")) == old_book) << side;
        ASSERT_EQ(::rmdir(path(side).c_str()), 0);
        // The folder is removed and an empty side file is put back, so the next pass meets only
        // its own obstacle.
        write_text(path(side), "0 ");
    }
}

TEST_F(BookOperationsTest, TheTitleCsvCoversEveryReadableBookInListingOrder)
{
    saved_book("Soups_1", {"Leek"});
    // Two bytes that do not load as a book. The book is reported through the callback and left out
    // of the CSV.
    write_text(path("Broken_2"), "ab");
    saved_book("Pies_4", {"Pie", "Tart"});
    std::ostringstream csv;
    std::vector<std::string> unreadable;
    WriteTitleCsv(library_.library_directory(), csv,
                  [&](const BookDatabase& book) { unreadable.push_back(bare_name(book.file_name()).str()); });
    // The Pies_4 rows come before Soups_1 even though Soups_1 was saved first.
    EXPECT_EQ(csv.str(), "\"Pies_4\",\"Pie\"\n\"Pies_4\",\"Tart\"\n\"Soups_1\",\"Leek\"\n");
    EXPECT_EQ(unreadable, std::vector<std::string>{"Broken_2"});
}

TEST_F(BookOperationsTest, LeftoversOfKilledSavesAreRemovedFromProgramFolderAndLibrary)
{
    saved_book("Pies_4", {"Pie"});
    // Leftovers are planted in both folders, named with the save prefix.
    write_text(program_.path() + "/.kitchenry-save-a1b2c3", "a cut options file");
    write_text(path(".kitchenry-save-d4e5f6"), "a cut book");
    RemoveSaveLeftovers(program_.zpath());
    // Only the two folders made in SetUp are left in the program folder.
    EXPECT_EQ(folder_entries(program_.path()), (std::vector<std::string>{"_Collections", "_L_"}));
    EXPECT_EQ(folder_entries(program_.library()), (std::vector<std::string>{"Pies_4", "Pies_4.best", "Pies_4.meta"}));
}
