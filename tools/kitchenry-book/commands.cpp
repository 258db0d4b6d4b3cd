/*
 * Collects each command's entry point into one table that pairs its name, its argument pattern and
 * a one-line summary with the function that runs it. main finds a command in this table by its
 * exact name, and usage_error prints the rows in table order. Adding a command therefore means
 * declaring its function here and adding one row.
 */
#include "commands.h"

#include "RecipeSourceFactory.h"

// One declaration and one table row per command; each lives in its own file.
int run_titles(const Arguments& args);
int run_repair(const Arguments& args);
int run_books(const Arguments& args);
int run_dups(const Arguments& args);
int run_csv(const Arguments& args);
int run_convert(const Arguments& args);
int run_devcode(const Arguments& args);
int run_dedup(const Arguments& args);
int run_delete(const Arguments& args);
int run_import(const Arguments& args);
int run_cookbook(const Arguments& args);
int run_find(const Arguments& args);
int run_index(const Arguments& args);
int run_show(const Arguments& args);
int run_categories(const Arguments& args);

const std::vector<Command>& commands()
{
    // Built once, on the first call, as a function-local static. Names are compared exactly, and
    // the first row whose name matches is the one that runs.
    static const std::vector<Command> table = {
        {"titles", "BOOK", "print the title of every recipe of BOOK, one per line", run_titles},
        {"repair", "BOOK NEWBOOK", "save what can be read of BOOK as the new book NEWBOOK", run_repair},
        {"books", "LIBRARY_DIR", "list the books of the library folder LIBRARY_DIR: title, icon number, file name", run_books},
        {"dups", "BOOK", "print the duplicate-title report of BOOK", run_dups},
        {"csv", "LIBRARY_DIR", "print every title of every book of LIBRARY_DIR as CSV lines", run_csv},
        {"convert", "INPUT BOOK [--replace] [--format FORMAT]",
         "convert INPUT (a recipe page, a MealMaster file, a recipe web page or a folder of them, a MasterCook "
         "export (.mxp, .mx2), a Gourmet, Krecipes, My Cookbook or Paprika export, or schema.org recipe JSON, "
         "a file or a ZIP archive of them) into the new book BOOK and print its number of recipes; the format "
         "is told by the content unless given: html, mealmaster, schema, mastercook, mastercook-xml, gourmet, "
         "krecipes, mycookbook, paprika or json",
         run_convert},
        {"dedup", "BOOK", "remove the repeated titles of BOOK, keeping the first of each and its marks; print how many",
         run_dedup},
        {"delete", "BOOK N", "delete record N of BOOK (0 first) with its marks; print its title", run_delete},
        {"show", "BOOK N [--servings S | --scale F]",
         "print record N of BOOK (0 first) as plain text: title, yield, one ingredient a line as AMOUNT UNIT TEXT, "
         "then the directions; its amounts scaled for S servings or by the factor F (6, 1 1/2, 0.5)",
         run_show},
        {"categories", "BOOK",
         "print the categories, cuisines and keywords of BOOK, one a line: the name, a tab, its number of recipes",
         run_categories},
        {"import", "INPUT LIBRARY_DIR TITLE ICON [--replace] [--format FORMAT]",
         "convert INPUT (as convert takes it) into the book TITLE_ICON of the library folder LIBRARY_DIR and "
         "print its number of recipes",
         run_import},
        {"devcode", "PROGRAM_DIR",
         "ask for a new developer access code and store its salted hash in PROGRAM_DIR/_optiond.dat", run_devcode},
        {"cookbook", "BOOK OUT [--best] [--words W1,W2,...] [--by-category] [--title T]",
         "write the recipes of BOOK as a cookbook: a PDF or an EPUB by OUT's extension, titled T (the book's "
         "name by default); --best takes its favourites, --words the recipes holding any of the words, as the "
         "window's search finds them; --by-category parts them into a chapter per category; prints its number "
         "of recipes",
         run_cookbook},
        {"find", "LIBRARY_DIR QUERY... [--limit N]",
         "find recipes in every book of the library folder LIBRARY_DIR, best first (at most N, 100 by default): "
         "book title, tab, position in the book (0 first), tab, recipe title. Every word must be found, in any "
         "form and letter case, with or without accents; \"a phrase\", -word to leave out, title:, category: "
         "and ingredient: to look in one field. The index is brought up to date first",
         run_find},
        {"index", "LIBRARY_DIR",
         "bring the index of the library folder LIBRARY_DIR up to date: in cache/library-index beside a folder "
         "named _L_ where that can be written, else in ~/.cache/kitchenry/library-index",
         run_index},
    };
    return table;
}
