// Folders, FIFOs and devices where the library expects files, and names
// that would lead elsewhere: they read as missing, nothing waits on them or
// reads without end, and nothing outside the library is reached.
#include "Common.h"
#include "Maintenance.h"
#include "program_folder.h"
#include "text_files.h"

#include <gtest/gtest.h>

#include <sstream>

#include <sys/stat.h>
#include <unistd.h>

TEST(OddFilesTest, OnlyRegularFilesAreBooksSideFilesAndOptions)
{
    TemporaryProgramFolder folder;
    ASSERT_TRUE(folder.valid());
    DefaultFolderLibrary library(folder.zpath());
    library.CreateFolders();
    const std::string lib = folder.library();
    BookDatabase soups;
    soups.set_title("Soups");
    // With no icon set, the book is named Soups_0.
    ASSERT_TRUE(library.AssignBookFileName(soups));
    NameTaggedRecord recipe;
    recipe.set("TITLE", "Leek");
    soups.records().append(recipe);
    ASSERT_TRUE(soups.Save());

    // A FIFO, a link to a device and a folder, each with a book-like name.
    ASSERT_EQ(::mkfifo((lib + "/Fifo_1").c_str(), 0600), 0);
    ASSERT_EQ(::symlink("/dev/urandom", (lib + "/Random_2").c_str()), 0);
    ASSERT_EQ(::mkdir((lib + "/Folder_3").c_str(), 0700), 0);
    // The book's side files are replaced by folders of the same name.
    for (const char* side : {"/Soups_0.best", "/Soups_0.meta"}) {
        std::remove((lib + side).c_str());
        ASSERT_EQ(::mkdir((lib + side).c_str(), 0700), 0);
    }
    ASSERT_EQ(::mkdir((folder.path() + "/_optiond.dat").c_str(), 0700), 0);

    Array<BookDatabase> books;
    ASSERT_TRUE(library.ListBooks(books));
    ASSERT_EQ(books.count(), 1u);
    EXPECT_EQ(books[0].title().str(), "Soups");

    // The book still loads, and folder side files read as no marks and no meta.
    ASSERT_TRUE(books[0].Load());
    EXPECT_EQ(books[0].record_count(), 1u);
    EXPECT_EQ(books[0].record_marks().count(), 0u);
    EXPECT_EQ(books[0].meta().item_count(), 0u);

    for (const char* odd : {"/Fifo_1", "/Random_2", "/Folder_3"}) {
        UserSafeFile book;
        File file((lib + odd).c_str());
        EXPECT_FALSE(book.Load(file)) << odd;
        // Each odd file fails to open with the same message and does not block or read without
        // end.
        EXPECT_EQ(book.message().str(), "Unable to open the book file.") << odd;
    }

    ProgramOptions options(folder.zpath());
    EXPECT_EQ(options.options().item_count(), 0u) << "an options folder reads as no options";
}

TEST(OddFilesTest, ANameThatWouldLeadOutOfTheLibraryIsNoBook)
{
    TemporaryProgramFolder folder;
    ASSERT_TRUE(folder.valid());
    DefaultFolderLibrary library(folder.zpath());
    library.CreateFolders();
    // Through the naming rule "..\secret_1" in the library is this file.
    const std::string outside = folder.path() + "/secret_1";
    write_text(outside, "not a book of the library");
    BookDatabase hostile;
    NameTaggedRecord recipe;
    recipe.set("TITLE", "Hidden");
    hostile.records().append(recipe);
    File in_library(zstring(folder.library() + "/Soups_1"));
    ASSERT_TRUE(hostile.Save(in_library));
    // Renames the saved book to a file inside the library whose name holds "..\".
    ASSERT_EQ(::rename((folder.library() + "/Soups_1").c_str(), (folder.library() + "/..\\secret_1").c_str()), 0);

    Array<BookDatabase> books;
    // The only file is not taken as a book, so the listing reports false.
    EXPECT_FALSE(library.ListBooks(books));
    BookDatabase found;
    EXPECT_FALSE(library.FindBook("..\\secret", found));
    EXPECT_FALSE(library.FindBook("secret", found));
    std::ostringstream csv;
    WriteTitleCsv(library.library_directory(), csv, [](const BookDatabase&) {});
    // No title line is written, and the file outside is unchanged.
    EXPECT_EQ(csv.str(), "");
    EXPECT_EQ(read_text(outside), "not a book of the library");
}
