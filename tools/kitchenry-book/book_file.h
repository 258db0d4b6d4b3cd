// Loading and saving the books named on the command line.
#pragma once

#include "BookChange.h"
#include "Common.h"
#include "safe_file.h"
#include "write_lock.h"

#include <memory>
#include <string>

// Loads a library book (a one-block file loads with the default key). On
// failure prints one line to stderr and returns false; a damaged book loads
// what could be read, with one warning line on stderr, or is refused with
// one line when refuse_damaged.
bool load_book(const std::string& path, UserSafeFile& book, bool refuse_damaged = false);
// Names a file; prints why and returns false when the name is empty or not
// a valid name.
bool name_file(const std::string& path, File& file);
// Names a file that must not exist yet; prints why and returns false when it
// is not a valid name or already exists.
bool name_new_file(const std::string& path, File& file);
// Loads a library book with its side files for a command that rewrites it,
// and takes the write lock of its folder, held while `change` lives: a book
// that another program changed meanwhile is loaded again under the lock. A
// damaged book is refused. On failure prints one line to stderr and returns
// false.
bool load_book_to_rewrite(const std::string& path, BookDatabase& book, std::unique_ptr<BookChange>& change);
// The write lock of the folder a new book is saved in, for as long as it
// lives; null, with one line on stderr, when it is not held.
std::unique_ptr<WriteLock> lock_for_new_book(const std::string& path, const zstring& book_file);
// Whether the book holds record `number`; when not, prints why to stderr.
bool has_record(const std::string& path, const SafeFile& book, unsigned number);
// Prints "kitchenry-book: WHAT: WHY" to stderr; returns 1, the failure status.
int complain(const std::string& what, const zstring& why);
