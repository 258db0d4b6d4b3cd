#include "Maintenance.h"
#include "book_file.h"
#include "commands.h"

#include <cstdio>
#include <string>

// kitchenry-book delete BOOK N
int run_delete(const Arguments& args)
{
    if (args.size() != 2 || args[1].empty() || args[1].find_first_not_of("0123456789") != std::string::npos ||
        args[1].size() > 9)
        return usage_error();
    const auto position = static_cast<unsigned>(std::stoul(args[1]));
    BookDatabase book;
    std::unique_ptr<BookChange> change;
    if (!load_book_to_rewrite(args[0], book, change))
        return 1;
    if (position >= book.record_count())
        return complain(args[0], ("there is no record " + args[1] + "; the book holds " +
                              std::to_string(book.record_count()) + ".").c_str());
    zstring title;
    zstring message;
    if (!DeleteRecordAndSave(book, position, title, message))
        return complain(args[0], message);
    std::printf("%s\n", title.c_str());
    return 0;
}
