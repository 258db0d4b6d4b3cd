#include "Maintenance.h"
#include "book_file.h"
#include "commands.h"

#include <cstdio>

int run_csv(const Arguments& args)
{
    if (args.size() != 1)
        return usage_error();
    Directory library;
    if (!library.set_path(zstring(args[0])))
        return complain(args[0], "Invalid file name.");
    WriteTitleCsv(
        library, [](const zstring& lines) { std::fwrite(lines.c_str(), 1, lines.length(), stdout); },
        [](const BookDatabase& book) { complain(book.file_name().str(), book.message()); });
    return 0;
}
