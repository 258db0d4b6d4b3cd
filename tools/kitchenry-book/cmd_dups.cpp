/*
 * Loads a book and prints its duplicate-title report to stdout, giving the report each record's
 * title caption. The status depends only on stdout staying good.
 */
#include "Maintenance.h"
#include "book_file.h"
#include "commands.h"

#include <iostream>

int run_dups(const Arguments& args)
{
    if (args.size() != 1)
        return usage_error();
    UserSafeFile book;
    if (!load_book(args[0], book))
        return 1;
    unsigned count = 0;
    DuplicateTitlesReport(
        book.record_count(), [&book](unsigned n) { return TitleCaption(book.record(n)); }, std::cout, count);
    std::cout.flush();
    return std::cout ? 0 : 1;
}
