/*
 * Turns a command's input into recipes in a book. take_format pulls any --format option out of the
 * arguments, open_input opens the named file or folder as a RecipeSource, and read_recipes reads
 * that source into a BookDatabase. The format from take_format goes to both later calls, and
 * read_recipes uses it only to word its message when no recipe is found.
 */
#include "recipe_input.h"

#include "ReadRecords.h"
#include "RecipeFolderSource.h"
#include "book_file.h"

#include <cstdio>

bool take_format(Arguments& args, const RecipeFormat*& format)
{
    format = nullptr;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] != "--format")
            continue;
        if (i + 1 == args.size() || !(format = recipe_format_named(args[i + 1]))) {
            std::fprintf(stderr, "kitchenry-book: --format takes %s.\n", recipe_format_names().c_str());
            return false;
        }
        args.erase(args.begin() + static_cast<std::ptrdiff_t>(i), args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
        // Steps back so the argument that moved into slot i is checked next. At i == 0 the
        // unsigned wrap is undone by ++i. A repeated --format leaves the last one.
        --i;
    }
    return true;
}

std::unique_ptr<RecipeSource> open_input(const std::string& path, const RecipeFormat* format)
{
    // An empty name would name the working folder, and convert all of it.
    if (path.empty()) {
        complain(path, "File Not Found.");
        return nullptr;
    }
    File input;
    if (!name_file(path, input))
        return nullptr;
    zstring message;
    std::unique_ptr<RecipeSource> source = open_recipe_source(input, format, message);
    if (!source)
        complain(path, message);
    return source;
}

bool read_recipes(const std::string& path, const RecipeFormat* format, RecipeSource& source, BookDatabase& book,
                  unsigned& count)
{
    count = ReadRecordsInto(book, source);
    const zstring problem = source.problem();
    if (count == 0) {
        zstring line = no_recipe_message(zstring(path), format);
        if (!problem.empty())
            line += zstring(" ") + problem;
        std::fprintf(stderr, "kitchenry-book: %s\n", line.c_str());
        return false;
    }
    // Once at least one recipe is read, the problem is only a warning, and the result stays true.
    if (!problem.empty())
        complain(path, problem);
    const zstring unread = files_without_recipes_summary(source.files_without_recipes());
    if (!unread.empty())
        complain(path, unread);
    return true;
}
