#include "Maintenance.h"
#include "book_file.h"
#include "commands.h"

#include <cstdio>

int run_dups(const Arguments& args)
{
    if (args.size() != 1)
        return usage_error();
    UserSafeFile book;
    if (!load_book(args[0], book))
        return 1;
    unsigned count = 0;
    const zstring report = DuplicateTitlesReport(
        book.record_count(), [&book](unsigned n) { return TitleCaption(book.record(n)); }, count);
    std::fwrite(report.c_str(), 1, report.length(), stdout);
    return 0;
}
