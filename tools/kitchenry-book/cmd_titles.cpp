/*
 * Prints the TITLE field of each record of a book, one per line.
 */
#include "book_file.h"
#include "commands.h"

#include <cstdio>

int run_titles(const Arguments& args)
{
    if (args.size() != 1)
        return usage_error();
    UserSafeFile book;
    if (!load_book(args[0], book))
        return 1;
    std::string out;
    for (const RecordView record : book.records()) {
        std::string_view title;
        record.value("TITLE", title);
        out += title;
        out += '\n';
        // Writes out in pieces once the buffer passes 65536 bytes, so a large book is not held in
        // memory as one string.
        if (out.size() > (1u << 16)) {
            std::fwrite(out.data(), 1, out.size(), stdout);
            out.clear();
        }
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}
