/*
 * Saves what can be read of one book as a new book file and prints the number of records saved.
 * The new name is checked before the old book is loaded, and the lock is taken just before saving.
 */
#include "book_file.h"
#include "commands.h"

#include <cstdio>

int run_repair(const Arguments& args)
{
    if (args.size() != 2)
        return usage_error();
    File target;
    if (!name_new_file(args[1], target))
        return 1;
    UserSafeFile book;
    if (!load_book(args[0], book))
        return 1;
    const std::unique_ptr<WriteLock> lock = lock_for_new_book(args[1], target.name());
    if (!lock)
        return 1;
    if (!book.Save(target)) {
        std::fprintf(stderr, "kitchenry-book: %s: %s\n", args[1].c_str(), book.message().c_str());
        return 1;
    }
    std::printf("%u\n", book.record_count());
    return 0;
}
