/*
 * Prints a book's categories, one per line as name, tab and count, with each name passed through
 * shown_utf8.
 */
#include "Listing.h"
#include "book_file.h"
#include "commands.h"
#include "text_encoding.h"

#include <cstdio>
#include <string>

// kitchenry-book categories BOOK
int run_categories(const Arguments& args)
{
    if (args.size() != 1)
        return usage_error();
    BookDatabase book;
    // load_book has already printed the reason, and a damaged book is listed after a warning
    // because refuse_damaged defaults to false.
    if (!load_book(args[0], book))
        return 1;
    std::string out;
    for (const CategoryCount& category : CategoryIndex(book).counts()) {
        // Each category gets a fresh conversion buffer, which is handed to shown_utf8 together
        // with the name.
        std::string converted;
        out += shown_utf8(category.name.str(), converted);
        out += '\t';
        out += std::to_string(category.count);
        out += '\n';
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}
