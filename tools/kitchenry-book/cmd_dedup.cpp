#include "Maintenance.h"
#include "book_file.h"
#include "commands.h"

#include <cstdio>
#include <ostream>

// kitchenry-book dedup BOOK
int run_dedup(const Arguments& args)
{
    if (args.size() != 1)
        return usage_error();
    BookDatabase book;
    std::unique_ptr<BookChange> change;
    if (!load_book_to_rewrite(args[0], book, change))
        return 1;
    unsigned count = 0;
    // Only the number removed is printed: the report itself is not kept.
    std::ostream no_report(nullptr);
    zstring message;
    if (!RemoveDuplicatesAndSave(book, count, no_report, message))
        return complain(args[0], message);
    std::printf("%u\n", count);
    return 0;
}
