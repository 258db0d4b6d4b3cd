/*
 * Carries out the import command. It builds a new book with the given title and icon number and
 * lets the library choose its file name. An existing file is refused unless --replace is given.
 * Then it reads the input's recipes into the book, locks it, saves it, and prints the number of
 * recipes. The book's file name is checked before the input is opened.
 */
#include "Common.h"
#include "book_file.h"
#include "commands.h"
#include "recipe_input.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

namespace {

// Takes a whole decimal int, possibly negative. "12x" fails because end does not reach the
// terminator, and a value outside int fails by errno or by the bounds check.
bool read_icon_number(const std::string& text, int& number)
{
    // Cleared first, because strtol sets errno only on overflow and a stale value would reject a
    // good number.
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // The emptiness check is needed because strtol on "" returns 0 with end already at the
    // terminator.
    if (text.empty() || *end != '\0' || errno != 0 || value < INT_MIN || value > INT_MAX)
        return false;
    number = static_cast<int>(value);
    return true;
}

}  // namespace

// kitchenry-book import INPUT LIBRARY_DIR TITLE ICON [--replace] [--format NAME]
int run_import(const Arguments& args)
{
    Arguments names = args;
    const bool replace = take_flag(names, "--replace");
    const RecipeFormat* format = nullptr;
    if (!take_format(names, format))
        return 2;
    int icon = 0;
    // Exactly four names remain after the options: input, library folder, title and icon.
    if (names.size() != 4 || !read_icon_number(names[3], icon))
        return usage_error();
    const std::string& input_path = names[0];
    const std::string& library_path = names[1];

    Directory folder;
    if (!folder.set_path(zstring(library_path)) || !folder.exists())
        return complain(library_path, "not a library folder.");
    const DefaultFolderLibrary library = DefaultFolderLibrary::InFolder(folder.path());
    BookDatabase book;
    book.set_title(zstring(names[2]));
    book.set_icon_number(icon);
    // The window's rules: a title that is no book name is refused, and an
    // existing book is replaced only when asked to.
    if (!library.AssignBookFileName(book))
        return complain(names[2], "Invalid book or file name.");
    if (!replace && library.BookFileExists(book))
        return complain(book.file_name().str(), "already exists; it is not replaced.");

    const std::unique_ptr<RecipeSource> source = open_input(input_path, format);
    if (!source)
        return 1;
    unsigned count = 0;
    if (!read_recipes(input_path, format, *source, book, count))
        return 1;
    // The path to lock is the file name that AssignBookFileName gave the book, not a name from the
    // command line.
    const std::unique_ptr<WriteLock> lock = lock_for_new_book(book.file_name().str(), book.file_name());
    if (!lock)
        return 1;
    zstring message;
    if (!SaveNewBook(book, message))
        return complain(book.file_name().str(), message);
    std::printf("%u\n", count);
    return 0;
}
