#include "recipe_input.h"

#include "book_file.h"

#include <cstdio>

bool take_format(Arguments& args, RecipeFormat& format)
{
    format = RecipeFormat::Detect;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] != "--format")
            continue;
        if (i + 1 == args.size() || !recipe_format_from_name(args[i + 1], format)) {
            std::fprintf(stderr, "kitchenry-book: --format takes %s.\n", recipe_format_names().c_str());
            return false;
        }
        args.erase(args.begin() + static_cast<std::ptrdiff_t>(i), args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
        --i;
    }
    return true;
}

std::unique_ptr<RecipeSource> open_input(const std::string& path, RecipeFormat format)
{
    File input;
    if (!input.set_name(path.c_str())) {
        complain(path, "Invalid file name.");
        return nullptr;
    }
    zstring message;
    std::unique_ptr<RecipeSource> source = open_recipe_source(input, format, message);
    if (!source)
        complain(path, message);
    return source;
}

void warn_of_problem(const std::string& path, const RecipeSource& source)
{
    const zstring problem = source.problem();
    if (!problem.empty())
        std::fprintf(stderr, "kitchenry-book: %s: %s\n", path.c_str(), problem.c_str());
}
