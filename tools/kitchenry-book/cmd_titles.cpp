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
    zstring title;
    for (const NameTaggedRecord& record : book.records()) {
        title.clear();
        record.get("TITLE", title);
        out += title.str();
        out += '\n';
        if (out.size() > (1u << 16)) {
            std::fwrite(out.data(), 1, out.size(), stdout);
            out.clear();
        }
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}
