/*
 * Checks how the default-folder library maps the files in its library folder to books and back. A
 * file name splits at its last underscore into a title and an icon number, and the number is 0
 * when that part is not a number. Only regular files whose titles the library accepts are listed.
 * Nothing on disk is made until CreateFolders, CreateBookFile or ImportBook asks for it. A fixture
 * gives each test a temporary program folder with both library folders made, and the import cases
 * check the exact reason given for each refusal.
 */
#include "Common.h"
#include "program_folder.h"
#include "text_files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

class CatalogueTest : public ::testing::Test {
protected:
    // Stops the test and prints the path if the temporary folder could not be made. CreateFolders
    // then makes _Collections and _L_, which the folder listings below expect to be the only
    // entries.
    void SetUp() override
    {
        ASSERT_TRUE(program_.valid()) << program_.path();
        library_.CreateFolders();
    }

    // Full path of a name inside the library folder, which is what a listed or named book's
    // file_name must equal.
    std::string book_path(const std::string& name) const { return program_.library() + "/" + name; }

    // Declared before library_ because library_ is built from its path, and members are
    // initialised in declaration order.
    TemporaryProgramFolder program_;
    DefaultFolderLibrary library_{program_.zpath()};
};

// A book with only a title and an icon set, so each test controls exactly what the naming calls
// see.
BookDatabase named_book(const char* title, int icon)
{
    BookDatabase book;
    book.set_title(title);
    book.set_icon_number(icon);
    return book;
}

}  // namespace

TEST_F(CatalogueTest, MakingTheLibraryTouchesNoDiskAndCreateFoldersMakesBoth)
{
    // A second program folder on which CreateFolders is never called.
    TemporaryProgramFolder other;
    const DefaultFolderLibrary untouched(other.zpath());
    EXPECT_TRUE(folder_entries(other.path()).empty());
    Array<BookDatabase> books;
    EXPECT_FALSE(untouched.ListBooks(books));
    BookDatabase found;
    EXPECT_FALSE(untouched.FindBook("Soups", found));
    EXPECT_TRUE(folder_entries(other.path()).empty());

    EXPECT_EQ(folder_entries(program_.path()), (std::vector<std::string>{"_Collections", "_L_"}));
    EXPECT_EQ(library_.library_directory().path().str(), program_.library());
    // An existing library folder that holds no books still makes ListBooks report false, and the
    // array stays empty.
    EXPECT_FALSE(library_.ListBooks(books));
    EXPECT_EQ(books.count(), 0u);

    // Listing a folder of one's choice creates neither it nor anything else.
    Directory missing;
    // set_path only records the path; the folder does not exist.
    ASSERT_TRUE(missing.set_path(zstring(program_.path() + "/Elsewhere")));
    EXPECT_FALSE(DefaultFolderLibrary::ListBooksIn(missing, books));
    EXPECT_EQ(folder_entries(program_.path()), (std::vector<std::string>{"_Collections", "_L_"}));
}

TEST_F(CatalogueTest, ListsBookFilesOnlySplitAtTheLastUnderscore)
{
    // Each name tries one rule. Desserts_12 is a book, but its .best and .meta side files are not.
    // Soups has no underscore. Fish_x has no number after it, A_B_3 splits only at its last
    // underscore, Stews_-7 carries a negative icon, and x.meta_4 is not listed.
    for (const char* name : {"Desserts_12", "Desserts_12.best", "Desserts_12.meta", "Soups", "Fish_x", "A_B_3",
                             "Stews_-7", "x.meta_4"})
        write_text(book_path(name), "");
    // A folder with a book-like name, which must not be listed because only regular files count.
    ASSERT_EQ(::mkdir(book_path("Folder_5").c_str(), 0755), 0);

    Array<BookDatabase> books;
    ASSERT_TRUE(library_.ListBooks(books));
    struct Expected { const char* title; int icon; const char* file; };
    // Books in the order ListBooks gives them. Fish_x still lists, with icon 0, and A_B_3 gives
    // title A_B and icon 3.
    const Expected expected[] = {{"A_B", 3, "A_B_3"}, {"Desserts", 12, "Desserts_12"}, {"Fish", 0, "Fish_x"},
                                 {"Stews", -7, "Stews_-7"}};
    ASSERT_EQ(books.count(), std::size(expected));
    for (unsigned i = 0; i < books.count(); ++i) {
        EXPECT_EQ(books[i].title().str(), expected[i].title);
        EXPECT_EQ(books[i].icon_number(), expected[i].icon);
        EXPECT_EQ(books[i].file_name().str(), book_path(expected[i].file));
        EXPECT_EQ(books[i].record_count(), 0u) << "listing never opens a book";
    }
}

TEST_F(CatalogueTest, NamesWhoseTitleNoBookMayHaveAreNoBooks)
{
    // Titles the new-book dialog refuses: ".", ".." and the empty title.
    for (const char* name : {".._1", "._1", "_1", "Soups_2"})
        write_text(book_path(name), "");
    Array<BookDatabase> books;
    ASSERT_TRUE(library_.ListBooks(books));
    ASSERT_EQ(books.count(), 1u);
    EXPECT_EQ(books[0].title().str(), "Soups");
    BookDatabase found;
    // FindBook refuses the same titles rather than matching the files above.
    for (const char* title : {"..", ".", ""})
        EXPECT_FALSE(library_.FindBook(title, found)) << title;
}

TEST_F(CatalogueTest, FindBookMatchesTheWholeTitleExactly)
{
    write_text(book_path("Desserts_12"), "");
    write_text(book_path("Desserts Two_3"), "");
    // Filled in first so that a failed lookup can be seen to leave the book as it was.
    BookDatabase book = named_book("before", 1);

    EXPECT_FALSE(library_.FindBook("desserts", book));
    // A prefix does not match, and neither does a longer title such as "Desserts Two" when
    // "Desserts" is asked for.
    EXPECT_FALSE(library_.FindBook("Dessert", book));
    EXPECT_EQ(book.title().str(), "before");

    ASSERT_TRUE(library_.FindBook("Desserts", book));
    EXPECT_EQ(book.icon_number(), 12);
    EXPECT_EQ(book.file_name().str(), book_path("Desserts_12"));
}

TEST_F(CatalogueTest, RefusedTitlesNeverReachTheDisk)
{
    // Empty and dot titles, both kinds of path separator and a wildcard, each refused by all three
    // calls.
    for (const char* title : {"", ".", "..", "a/b", "../x", "a\\b", "x*y"}) {
        BookDatabase book = named_book(title, 2);
        const zstring before = book.file_name();
        EXPECT_FALSE(library_.AssignBookFileName(book)) << title;
        EXPECT_FALSE(library_.BookFileExists(book)) << title;
        EXPECT_FALSE(library_.CreateBookFile(book)) << title;
        EXPECT_EQ(book.file_name(), before) << title;
    }
    // Nothing was created in the library folder or beside it.
    EXPECT_TRUE(folder_entries(program_.library()).empty());
    EXPECT_EQ(folder_entries(program_.path()), (std::vector<std::string>{"_Collections", "_L_"}));
}

TEST_F(CatalogueTest, CreateBookFileNamesTheBookAndEmptiesAnExistingFile)
{
    BookDatabase book = named_book("Pies", -4);
    ASSERT_TRUE(library_.AssignBookFileName(book));
    // The icon keeps its sign in the file name: title Pies with icon -4 gives Pies_-4.
    EXPECT_EQ(book.file_name().str(), book_path("Pies_-4"));
    EXPECT_FALSE(library_.BookFileExists(book));

    write_text(book_path("Pies_-4"), "an older book");
    EXPECT_TRUE(library_.BookFileExists(book));
    BookDatabase again = named_book("Pies", -4);
    // A fresh book with the same title and icon gets the same name, and creating it truncates the
    // older file to empty rather than adding a second one.
    ASSERT_TRUE(library_.CreateBookFile(again));
    EXPECT_EQ(again.file_name().str(), book_path("Pies_-4"));
    EXPECT_EQ(read_text(book_path("Pies_-4")), "");
    EXPECT_EQ(folder_entries(program_.library()), (std::vector<std::string>{"Pies_-4"}));
}

TEST_F(CatalogueTest, ImportRefusesWithTheReason)
{
    const std::string docs = program_.path() + "/Docs";
    ASSERT_EQ(::mkdir(docs.c_str(), 0755), 0);
    ASSERT_EQ(::mkdir((program_.path() + "/My_Docs").c_str(), 0755), 0);
    write_text(docs + "/Pies4", "");
    write_text(program_.path() + "/My_Docs/Pies4", "");
    write_text(docs + "/_3", "");
    write_text(book_path("Soups_2"), "library copy");
    write_text(docs + "/Soups_2", "other copy");

    struct Case { std::string source; const char* error; };
    // One case per refusal. A name without an underscore is no book, even inside a folder whose
    // name has one. A wildcard or an empty title is a bad name. A missing file or a folder is not
    // found. The library's own file cannot be the source, and a file the library already holds is
    // not copied over.
    const Case cases[] = {
        {program_.path() + "/My.Docs/Pies_4", "Invalid book."},
        {docs + "/Pies4", "Invalid book."},
        {program_.path() + "/My_Docs/Pies4", "Invalid book."},
        {docs + "/Pies*_4", "Invalid book or file name."},
        {docs + "/Missing_4", "Book not found."},
        {program_.path() + "/My_Docs", "Book not found."},
        {docs + "/_3", "Invalid book or file name."},
        {book_path("Soups_2"), "Source and destination file names are the same."},
        {docs + "/Soups_2", "Unable to copy book to library."},
    };
    for (const Case& c : cases) {
        // Starts non-empty so each case shows that ImportBook overwrites it with its own reason.
        zstring error("stale");
        EXPECT_FALSE(library_.ImportBook(zstring(c.source), error)) << c.source;
        EXPECT_EQ(error.str(), c.error) << c.source;
    }
    // The refused copy left the library's own Soups_2 as it was.
    EXPECT_EQ(read_text(book_path("Soups_2")), "library copy");
    // The library's write lock is taken only for a copy.
    EXPECT_EQ(folder_entries(program_.library()), (std::vector<std::string>{".kitchenry-lock", "Soups_2"}));
}

TEST_F(CatalogueTest, ImportCopiesTheBookFileAlone)
{
    const std::string docs = program_.path() + "/Docs";
    ASSERT_EQ(::mkdir(docs.c_str(), 0755), 0);
    // The length is given because the literal holds zero bytes, which would end it early
    // otherwise; the copy must match these bytes exactly.
    const std::string bytes("\x05\x00\x00\x00scrambled\xff", 14);
    write_text(docs + "/Pies_4", bytes);
    // A side file beside the source, which the library listing below shows was not imported.
    write_text(docs + "/Pies_4.best", "1 0 ");

    zstring error("stale");
    // A Windows-style path names the same file.
    zstring source(docs + "\\Pies_4");
    ASSERT_TRUE(library_.ImportBook(source, error)) << error.str();
    // Success clears the stale error.
    EXPECT_TRUE(error.empty());
    EXPECT_EQ(read_text(book_path("Pies_4")), bytes);
    EXPECT_EQ(folder_entries(program_.library()), (std::vector<std::string>{".kitchenry-lock", "Pies_4"}));

    BookDatabase book;
    // The imported file is found by its title, so it was given a book name.
    EXPECT_TRUE(library_.FindBook("Pies", book));
}

TEST(IconicLibraryNodeTest, KindsAreToldApartBySeparator)
{
    const IconicLibraryNode node;
    const IconicBookName book("Desserts", 12);
    const IconicCollectionName collection("Summer", 1);
    EXPECT_EQ(node.separator, '\t');
    EXPECT_EQ(book.separator, '_');
    EXPECT_EQ(collection.separator, '#');
    // is_kind compares only the kind, so a default-built book name matches Desserts_12.
    EXPECT_TRUE(book.is_kind(IconicBookName()));
    EXPECT_FALSE(book.is_kind(collection));
    EXPECT_FALSE(node.is_kind(book));

    BookDatabase database;
    database.set_title("Soups");
    database.set_icon_number(7);
    // NewName builds a book name from the database's title and icon number.
    const std::unique_ptr<IconicBookName> name = database.NewName();
    EXPECT_EQ(name->name.str(), "Soups");
    EXPECT_EQ(name->icon_number, 7);
    EXPECT_TRUE(name->is_kind(book));
}
