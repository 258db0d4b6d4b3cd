/*
 * Carries out the convert command: it reads recipes from an input file or folder into a new book
 * and saves it at the book path, then prints how many recipes were read. The target name is
 * settled before any input is opened, and the write lock is taken only after reading has worked.
 */
#include "book_file.h"
#include "commands.h"
#include "recipe_input.h"

#include <cstdio>

// kitchenry-book convert INPUT BOOK [--replace] [--format NAME]
int run_convert(const Arguments& args)
{
    // A copy, because take_flag removes the flag it finds. After the options are taken out,
    // exactly two names must remain: the input, then the book.
    Arguments names = args;
    const bool replace = take_flag(names, "--replace");
    const RecipeFormat* format = nullptr;
    if (!take_format(names, format))
        return 2;
    if (names.size() != 2)
        return usage_error();
    const std::string& input_path = names[0];
    const std::string& book_path = names[1];

    File target;
    // Without --replace the book must be named through name_new_file; with --replace, name_file is
    // used instead.
    if (!replace && !name_new_file(book_path, target))
        return 1;
    if (replace && !name_file(book_path, target))
        return 1;

    const std::unique_ptr<RecipeSource> source = open_input(input_path, format);
    if (!source)
        return 1;
    BookDatabase book;
    book.set_file_name(target.name());
    unsigned count = 0;
    if (!read_recipes(input_path, format, *source, book, count))
        return 1;
    // Taken only after the recipes were read, so a failed read never locks the book.
    const std::unique_ptr<WriteLock> lock = lock_for_new_book(book_path, book.file_name());
    if (!lock)
        return 1;
    zstring message;
    if (!SaveNewBook(book, message))
        return complain(book_path, message);
    std::printf("%u\n", count);
    return 0;
}
