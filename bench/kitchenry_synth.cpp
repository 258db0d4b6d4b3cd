// kitchenry-synth BOOK [COUNT]: writes the synthetic benchmark book.
// kitchenry-synth --structured BOOK [COUNT]: every other recipe keeps its
// structure, as imports of recipe web pages keep it.
// kitchenry-synth --mealmaster FILE [COUNT]: writes the synthetic MealMaster
// file instead.
// kitchenry-synth --library FOLDER [COUNT]: writes the synthetic library of
// ten books of COUNT recipes each into the folder.
#include "synthetic_book.h"
#include "synthetic_library.h"

#include "Common.h"
#include "synthetic_mealmaster.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

// Exits with 2 for bad usage or a bad count, 1 when the output could not be written, and 0 on
// success.
int main(int argc, char** argv)
{
    const bool mealmaster = argc > 1 && std::strcmp(argv[1], "--mealmaster") == 0;
    const bool structured = argc > 1 && std::strcmp(argv[1], "--structured") == 0;
    const bool library = argc > 1 && std::strcmp(argv[1], "--library") == 0;
    // Only argv[1] is tested for a flag, and dropping it puts the path at argv[1] and the count at
    // argv[2] in every mode.
    if (mealmaster || structured || library) {
        --argc;
        ++argv;
    }
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr,
                     "usage: kitchenry-synth [--structured] BOOK [COUNT]\n"
                     "  writes a book of COUNT (default %u) synthetic recipes, every other one kept with its\n"
                     "  structure when --structured\n"
                     "       kitchenry-synth --mealmaster FILE [COUNT]\n"
                     "  writes a MealMaster file of COUNT (default %u) synthetic recipes\n"
                     "       kitchenry-synth --library FOLDER [COUNT]\n"
                     "  writes %u books of COUNT (default %u) synthetic recipes into FOLDER\n",
                     synthetic_recipe_count, synthetic_mealmaster_recipe_count, synthetic_library_books,
                     synthetic_library_recipes);
        return 2;
    }
    // The default count depends on the mode: the MealMaster, library and plain book writers each
    // have their own.
    unsigned count = mealmaster ? synthetic_mealmaster_recipe_count
                     : library  ? synthetic_library_recipes
                                : synthetic_recipe_count;
    if (argc == 3) {
        char* end = nullptr;
        const unsigned long value = std::strtoul(argv[2], &end, 10);
        // strtoul would read an empty argument as 0 and stop at the x of 12x, so both are refused
        // here. A negative such as -5 wraps to a huge value and fails the ten-million bound.
        if (*argv[2] == '\0' || *end != '\0' || value > 10000000ul) {
            std::fprintf(stderr, "kitchenry-synth: %s: not a recipe count\n", argv[2]);
            return 2;
        }
        // The bound keeps the value within unsigned, so the cast cannot truncate.
        count = static_cast<unsigned>(value);
    }
    if (mealmaster) {
        // The MealMaster writer gives only true or false, so the message names the file and
        // nothing more.
        if (!write_synthetic_mealmaster(argv[1], count)) {
            std::fprintf(stderr, "kitchenry-synth: %s: the file could not be written\n", argv[1]);
            return 1;
        }
        return 0;
    }
    zstring message;
    if (library) {
        Directory folder;
        // An existing folder is used as it is; a missing one is created.
        if (!folder.set_path(zstring(argv[1])) || !(folder.exists() || folder.create())) {
            std::fprintf(stderr, "kitchenry-synth: %s: the folder could not be made\n", argv[1]);
            return 1;
        }
        // Books are written in order, and the first failure stops the run with that book's
        // message.
        for (unsigned book = 0; book < synthetic_library_books; ++book)
            if (!write_synthetic_library_book(argv[1], book, count, message)) {
                std::fprintf(stderr, "kitchenry-synth: %s: %s\n", argv[1], message.c_str());
                return 1;
            }
        return 0;
    }
    // structured is false unless --structured was given, so plain and structured books share this
    // call.
    if (!write_synthetic_book(argv[1], count, message, structured)) {
        std::fprintf(stderr, "kitchenry-synth: %s: %s\n", argv[1], message.c_str());
        return 1;
    }
    return 0;
}
