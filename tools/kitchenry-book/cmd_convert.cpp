#include "PageRecords.h"
#include "book_file.h"
#include "commands.h"

#include <cstdio>

// kitchenry-book convert PAGE BOOK [--replace]
int run_convert(const Arguments& args)
{
    Arguments names = args;
    const bool replace = take_flag(names, "--replace");
    if (names.size() != 2)
        return usage_error();
    const std::string& page_path = names[0];
    const std::string& book_path = names[1];

    File page;
    if (!page.set_name(page_path.c_str()))
        return complain(page_path, "Invalid file name.");
    File target;
    if (!replace && !name_new_file(book_path, target))
        return 1;
    if (replace && !target.set_name(book_path.c_str()))
        return complain(book_path, "Invalid file name.");

    TovinConverter converter;
    zstring message;
    if (!converter.open_input(page, message))
        return complain(page_path, message);
    remove_save_leftovers(folder_name(target.name()));
    BookDatabase book;
    book.set_file_name(target.name());
    const unsigned count = ReadRecordsInto(book, PageRecords(converter));
    if (!SaveNewBook(book, message))
        return complain(book_path, message);
    std::printf("%u\n", count);
    return 0;
}
