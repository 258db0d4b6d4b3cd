/*
 * Writes every title of every book in a library folder to stdout as CSV. Books that fail are
 * reported one by one, and the exit status reflects only whether stdout stayed good.
 */
#include "Maintenance.h"
#include "book_file.h"
#include "commands.h"

#include <iostream>

int run_csv(const Arguments& args)
{
    if (args.size() != 1)
        return usage_error();
    Directory library;
    if (!library.set_path(zstring(args[0])))
        return complain(args[0], "Invalid file name.");
    WriteTitleCsv(library, std::cout, [](const BookDatabase& book) { complain(book.file_name().str(), book.message()); });
    std::cout.flush();
    return std::cout ? 0 : 1;
}
