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
    std::vector<zstring> titles;
    titles.reserve(book.record_count());
    for (const NameTaggedRecord& record : book.records())
        titles.push_back(TitleCaption(record));
    unsigned count = 0;
    const zstring report = DuplicateTitlesReport(titles, count);
    std::fwrite(report.c_str(), 1, report.length(), stdout);
    return 0;
}
