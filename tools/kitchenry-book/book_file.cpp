/*
 * Helpers the kitchenry-book commands use to name, load, lock and check books. Each failure is
 * printed as one stderr line through complain, and the helper returns false or null so that the
 * command can simply return 1.
 */
#include "book_file.h"

#include <cstdio>
#include <string>

bool name_file(const std::string& path, File& file)
{
    // An empty name would name the working folder.
    if (path.empty() || !file.set_name(path.c_str())) {
        complain(path, "Invalid file name.");
        return false;
    }
    return true;
}

bool load_book(const std::string& path, UserSafeFile& book, bool refuse_damaged)
{
    File file;
    if (!name_file(path, file))
        return false;
    // Existence is checked before Load so that a missing book gets its own message instead of a
    // load error.
    if (!file_exists(file.name())) {
        complain(path, "Book not found.");
        return false;
    }
    if (!book.Load(file)) {
        complain(path, book.message());
        return false;
    }
    // A damaged book still loaded; the warning is built from the number of records that were read.
    if (book.damaged()) {
        const zstring damage = damaged_book_message(book.record_count());
        // Rewriting it would drop what could not be read.
        if (refuse_damaged) {
            complain(path, damage + " It is not rewritten; repair saves what can be read as a new book.");
            return false;
        }
        complain(path, damage);
    }
    return true;
}

bool name_new_file(const std::string& path, File& file)
{
    if (!name_file(path, file))
        return false;
    // Whatever has the name stays: a folder or FIFO as much as a file.
    if (name_taken(file.name())) {
        complain(path, "already exists; it is not replaced.");
        return false;
    }
    return true;
}

bool load_book_to_rewrite(const std::string& path, BookDatabase& book, std::unique_ptr<BookChange>& change)
{
    // Damaged books are refused here because the book is about to be rewritten.
    if (!load_book(path, book, true))
        return false;
    change = std::make_unique<BookChange>(book);
    switch (change->state()) {
    case BookChange::State::busy:
        complain(path, change->message());
        return false;
    case BookChange::State::changed:
        // When BookChange reports a change by another program, the book is read again; this load
        // also refuses damage.
        return load_book(path, book, true);
    case BookChange::State::ready:
        break;
    }
    return true;
}

std::unique_ptr<WriteLock> lock_for_new_book(const std::string& path, const zstring& book_file)
{
    // The lock is taken on the folder of book_file, not of the path as typed.
    auto lock = std::make_unique<WriteLock>(folder_name(book_file));
    if (lock->held())
        return lock;
    complain(path, lock->message());
    return nullptr;
}

bool has_record(const std::string& path, const SafeFile& book, unsigned number)
{
    // Record numbers start at 0: with 3 records, 0 to 2 pass and 3 is refused.
    if (number < book.record_count())
        return true;
    complain(path, ("there is no record " + std::to_string(number) + "; the book holds " +
                    std::to_string(book.record_count()) + ".").c_str());
    return false;
}

int complain(const std::string& what, const zstring& why)
{
    std::fprintf(stderr, "kitchenry-book: %s: %s\n", what.c_str(), why.c_str());
    // It returns 1 so a caller can write `return complain(...)`.
    return 1;
}
