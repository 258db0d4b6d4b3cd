#include "book_file.h"
#include "commands.h"

#include "Common.h"
#include "TovinConverter.h"

#include <cstdio>

// kitchenry-book convert PAGE BOOK [--replace]
int run_convert(const Arguments& args)
{
    bool replace = false;
    Arguments names;
    for (const std::string& arg : args) {
        if (arg == "--replace")
            replace = true;
        else
            names.push_back(arg);
    }
    if (names.size() != 2)
        return usage_error();
    const std::string& page_path = names[0];
    const std::string& book_path = names[1];

    File page;
    if (!page.set_name(page_path.c_str())) {
        std::fprintf(stderr, "kitchenry-book: %s: Invalid file name.\n", page_path.c_str());
        return 1;
    }
    File target;
    if (!replace && !name_new_file(book_path, target))
        return 1;
    if (replace && !target.set_name(book_path.c_str())) {
        std::fprintf(stderr, "kitchenry-book: %s: Invalid file name.\n", book_path.c_str());
        return 1;
    }

    TovinConverter converter;
    zstring message;
    if (!converter.open_input(page, message)) {
        std::fprintf(stderr, "kitchenry-book: %s: %s\n", page_path.c_str(), message.c_str());
        return 1;
    }
    BookDatabase book;
    SafeNameTaggedRecord record;
    zstring scratch;
    while (converter.read_record(record, scratch))
        book.records().append(record);
    // A replaced book starts without marks: the old ones belonged to other
    // records.
    if (!book.Save(target)) {
        std::fprintf(stderr, "kitchenry-book: %s: %s\n", book_path.c_str(),
                     book.message().empty() ? "The book could not be saved." : book.message().c_str());
        return 1;
    }
    std::printf("%u\n", book.record_count());
    return 0;
}
