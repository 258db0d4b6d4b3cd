/*
 * Lists the books in one folder, one line each: title, icon number and bare file name, separated
 * by tabs.
 */
#include "Common.h"
#include "commands.h"

#include <cstdio>
#include <string>

int run_books(const Arguments& args)
{
    if (args.size() != 1)
        return usage_error();
    Directory library;
    // An invalid folder name is reported in the same "kitchenry-book: NAME: why" form, without
    // calling complain.
    if (!library.set_path(zstring(args[0]))) {
        std::fprintf(stderr, "kitchenry-book: %s: not a valid directory name\n", args[0].c_str());
        return 1;
    }
    Array<BookDatabase> books;
    DefaultFolderLibrary::ListBooksIn(library, books);
    std::string out;
    for (const BookDatabase& book : books) {
        out += book.title().str();
        out += '\t';
        out += std::to_string(book.icon_number());
        out += '\t';
        out += bare_name(book.file_name()).str();
        out += '\n';
    }
    // All lines are gathered first and written with one fwrite.
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}
