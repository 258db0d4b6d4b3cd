/*
 * Keeps books as files in one library folder, each named by its title, the book name separator and
 * its icon number. ListBooksIn reads titles and icons back from those names, and BookFilePath
 * builds them the other way. AssignBookFileName, BookFileExists and CreateBookFile share the path
 * BookFilePath makes, and FindBook picks from the listing. ImportBook checks a source path step by
 * step before copying it into the folder under a write lock. SaveNewBook saves a fresh book with
 * its marks and meta record emptied, and RemoveSaveLeftovers runs remove_save_leftovers on both
 * the program and library folders.
 */
#include "Common.h"

#include "write_lock.h"

#include <string>

namespace {

const char* const invalid_book = "Invalid book.";
const char* const invalid_name = "Invalid book or file name.";
const char* const copy_refused = "Unable to copy book to library.";
// Joined straight onto the program folder path, so the library is a subfolder of it.
const char* const library_folder = "/_L_";

// A title becomes part of a path, so one that could step out of the library
// or name nothing is never used.
bool acceptable_title(const zstring& title)
{
    return !title.empty() && title != "." && title != ".." && title.find("/") == zstring::npos &&
           title.find("\\") == zstring::npos;
}

void make_directory(const Directory& directory)
{
    // An empty path means the folder was never set, as for collections_ of a library made by
    // InFolder, and is skipped instead of created.
    if (!directory.path().empty() && !directory.exists())
        directory.create();
}

}  // namespace

DefaultFolderLibrary::DefaultFolderLibrary(const zstring& program_dir)
{
    library_.set_path(program_dir + library_folder);
    collections_.set_path(program_dir + "/_Collections");
}

void DefaultFolderLibrary::CreateFolders() const
{
    make_directory(library_);
    make_directory(collections_);
}

DefaultFolderLibrary::DefaultFolderLibrary(AsItIs, const zstring& library_dir)
{
    // Sets only the library folder; collections_ keeps an empty path, so CreateFolders then makes
    // just the library.
    library_.set_path(library_dir);
}

DefaultFolderLibrary DefaultFolderLibrary::InFolder(const zstring& library_dir)
{
    return DefaultFolderLibrary(AsItIs(), library_dir);
}

bool DefaultFolderLibrary::ListBooks(Array<BookDatabase>& books) const
{
    return ListBooksIn(library_, books);
}

bool DefaultFolderLibrary::ListBooksIn(const Directory& library, Array<BookDatabase>& books)
{
    Array<File> files;
    library.list_files(files);
    // Emptied before the walk, so a false result always comes with an empty list.
    books.clear();
    for (const File& file : files) {
        const zstring name = bare_name(file.name());
        // Side files of a book carry .best or .meta in their names and are never listed as books.
        if (name.find(".best") != zstring::npos || name.find(".meta") != zstring::npos)
            continue;
        // The last separator splits, so a title may hold the separator itself: with "_", the name
        // Soup_Stew_12 gives the title Soup_Stew and an icon number read from 12.
        const unsigned split = name.find_last(book_name_separator);
        // A title no book may have (".", ".." or none) would be saved back
        // under another name.
        if (split == zstring::npos || !acceptable_title(name.substr(0, split)))
            continue;
        BookDatabase& book = books[books.count()];
        book.set_file_name(file.name());
        book.set_title(name.substr(0, split));
        book.set_icon_number(static_cast<int>(leading_number(name.c_str() + split + 1)));
    }
    // False both for an empty folder and for one with no file that parses as a book.
    return books.count() > 0;
}

bool DefaultFolderLibrary::BookFilePath(const BookDatabase& book, zstring& path) const
{
    // With no library path the result would be /title at the root, so it is refused here.
    if (library_.path().empty() || !acceptable_title(book.title()))
        return false;
    path = library_.path() + "/" + book.title();
    path += book_name_separator;
    path += std::to_string(book.icon_number()).c_str();
    File scratch;
    // Whether the path is usable is judged by File::set_name on a throwaway File.
    return scratch.set_name(path);
}

bool DefaultFolderLibrary::AssignBookFileName(BookDatabase& book) const
{
    zstring path;
    // The book's file name changes only when a path could be built.
    return BookFilePath(book, path) && book.set_file_name(path);
}

bool DefaultFolderLibrary::BookFileExists(const BookDatabase& book) const
{
    zstring path;
    return BookFilePath(book, path) && file_exists(path);
}

bool DefaultFolderLibrary::CreateBookFile(BookDatabase& book) const
{
    // The empty file is written after the name is assigned, so a failed write leaves the name set
    // with no file behind it.
    return AssignBookFileName(book) && write_file_atomically(book.file_name(), "", 0);
}

bool DefaultFolderLibrary::ImportBook(const zstring& source, zstring& error, zstring* title) const
{
    error.clear();
    zstring path(source);
    // A path written with backslashes then passes the same checks as one written with slashes.
    path.replace("\\", "/");
    // A dot anywhere in the path, folders included, rejects it, as does a path with no separator
    // at all; these cheap tests run before any file system check.
    if (path.find(".") != zstring::npos || path.find_last(book_name_separator) == zstring::npos) {
        error = invalid_book;
        return false;
    }
    if (!valid_file_name(path, true)) {
        error = invalid_name;
        return false;
    }
    if (!file_exists(path)) {
        error = "Book not found.";
        return false;
    }
    const unsigned slash = path.find_last(path_separator);
    if (slash == zstring::npos) {
        error = invalid_name;
        return false;
    }
    const zstring name = path.substr(slash + 1, zstring::npos);
    // The "_" may have been in a folder name: a file the library could not
    // list as a book is no book.
    const unsigned split = name.find_last(book_name_separator);
    if (split == zstring::npos) {
        error = invalid_book;
        return false;
    }
    if (!acceptable_title(name.substr(0, split))) {
        error = invalid_name;
        return false;
    }
    const zstring destination = library_.path() + "/" + name;
    // Importing a file that is already in the library would copy it onto itself.
    if (destination == path) {
        error = "Source and destination file names are the same.";
        return false;
    }
    if (library_.path().empty()) {
        error = copy_refused;
        return false;
    }
    // The copy runs only while the lock on the library path is held; a refused lock reports its
    // own message.
    const WriteLock lock(library_.path());
    if (!lock.held()) {
        error = lock.message();
        return false;
    }
    // Only a result of 1 from copy_file counts as success.
    if (copy_file(path, destination) != 1) {
        error = copy_refused;
        return false;
    }
    // The title is handed back only after the copy succeeded, and only when asked for.
    if (title)
        *title = name.substr(0, split);
    return true;
}

bool DefaultFolderLibrary::FindBook(const zstring& title, BookDatabase& book, const zstring& file_name) const
{
    Array<BookDatabase> books;
    ListBooks(books);
    const BookDatabase* first = nullptr;
    for (const BookDatabase& entry : books) {
        if (entry.title() != title)
            continue;
        if (!first)
            first = &entry;
        // An exact file name match wins at once; with no file name given, the first book of the
        // title does.
        if (file_name.empty() || entry.file_name() == file_name) {
            book = entry;
            return true;
        }
    }
    if (!first)
        return false;
    // Several books can share a title with different icons; without a file match the first one
    // listed is chosen.
    book = *first;
    return true;
}

bool SaveNewBook(BookDatabase& book, zstring& message)
{
    message.clear();
    // Read before saving, since the file exists afterwards either way; it tells whether a failure
    // left an old book in place.
    const bool replacing = file_exists(book.file_name());
    // A new book starts with no record marks and no meta entries, whatever the object held before.
    book.record_marks().clear();
    book.meta() = NameTaggedRecord();
    switch (book.SaveTogether()) {
    case AtomicFileGroup::Result::replaced:
        return true;
    case AtomicFileGroup::Result::kept:
        message = with_cause(replacing ? "Unable to save the new book; the old book is left as it was."
                                       : "Unable to save the new book.",
                             book.save_error());
        return false;
    case AtomicFileGroup::Result::unfinished:
        message = book.message();
        return false;
    }
    return false;
}

void RemoveSaveLeftovers(const zstring& program_dir)
{
    remove_save_leftovers(program_dir);
    // Books are saved in the library folder, so it is cleaned as well.
    remove_save_leftovers(program_dir + library_folder);
}
