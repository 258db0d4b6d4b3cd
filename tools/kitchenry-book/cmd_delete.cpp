/*
 * Deletes one record of a book, given by its zero-based number, and prints the deleted title. The
 * number's form is checked first, then whether the loaded book holds that record.
 */
#include "Maintenance.h"
#include "book_file.h"
#include "commands.h"

#include <cstdio>
#include <string>

// kitchenry-book delete BOOK N
int run_delete(const Arguments& args)
{
    unsigned position = 0;
    if (args.size() != 2 || !record_number(args[1], position))
        return usage_error();
    BookDatabase book;
    std::unique_ptr<BookChange> change;
    if (!load_book_to_rewrite(args[0], book, change) || !has_record(args[0], book, position))
        return 1;
    zstring title;
    zstring message;
    if (!DeleteRecordAndSave(book, position, title, message))
        return complain(args[0], message);
    std::printf("%s\n", title.c_str());
    return 0;
}
