#include "Maintenance.h"
#include "commands.h"

#include <cstdio>

int run_csv(const Arguments& args)
{
    if (args.size() != 1)
        return usage_error();
    Directory library;
    if (!library.set_path(zstring(args[0]))) {
        std::fprintf(stderr, "kitchenry-book: %s: Invalid file name.\n", args[0].c_str());
        return 1;
    }
    Array<BookDatabase> books;
    DefaultFolderLibrary::ListBooksIn(library, books);
    for (BookDatabase& book : books) {
        if (!book.Load()) {
            std::fprintf(stderr, "kitchenry-book: %s: %s\n", book.file_name().c_str(), book.message().c_str());
            continue;
        }
        std::string out;
        for (const RecordView record : book.records()) {
            out += CsvTitleLine(book.file_name(), record).str();
            out += '\n';
        }
        std::fwrite(out.data(), 1, out.size(), stdout);
    }
    return 0;
}
