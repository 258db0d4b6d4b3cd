#include "book_file.h"
#include "commands.h"

#include "Common.h"
#include "RecipeSourceFactory.h"

#include <cstdio>

// kitchenry-book convert INPUT BOOK [--replace] [--format html|mealmaster|schema]
int run_convert(const Arguments& args)
{
    bool replace = false;
    RecipeFormat format = RecipeFormat::Detect;
    Arguments names;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--replace") {
            replace = true;
        } else if (args[i] == "--format") {
            if (i + 1 == args.size() || !recipe_format_from_name(args[i + 1], format)) {
                std::fprintf(stderr, "kitchenry-book: --format takes html, mealmaster or schema.\n");
                return 2;
            }
            ++i;
        } else {
            names.push_back(args[i]);
        }
    }
    if (names.size() != 2)
        return usage_error();
    const std::string& input_path = names[0];
    const std::string& book_path = names[1];

    File input;
    if (!input.set_name(input_path.c_str())) {
        std::fprintf(stderr, "kitchenry-book: %s: Invalid file name.\n", input_path.c_str());
        return 1;
    }
    File target;
    if (!replace && !name_new_file(book_path, target))
        return 1;
    if (replace && !target.set_name(book_path.c_str())) {
        std::fprintf(stderr, "kitchenry-book: %s: Invalid file name.\n", book_path.c_str());
        return 1;
    }

    zstring message;
    const std::unique_ptr<RecipeSource> source = open_recipe_source(input, format, message);
    if (!source) {
        std::fprintf(stderr, "kitchenry-book: %s: %s\n", input_path.c_str(), message.c_str());
        return 1;
    }
    BookDatabase book;
    SafeNameTaggedRecord record;
    while (source->next(record))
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
