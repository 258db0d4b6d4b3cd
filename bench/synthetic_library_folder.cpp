/*
 * Makes sure the synthetic library exists in "library/_L_" beside the benchmark book, writing only
 * the books whose files are not there yet, so a run after an interrupted one writes just the
 * missing books.
 */
#include "synthetic_library_folder.h"

#include "synthetic_library.h"

#include <cstdio>

namespace fs = std::filesystem;

bool synthetic_library_folder(const fs::path& beside_book, fs::path& library)
{
    library = fs::absolute(beside_book).parent_path() / "library" / "_L_";
    std::error_code error;
    // The error code is not checked; only a failed book write ends the function with false.
    fs::create_directories(library, error);
    for (unsigned book = 0; book < synthetic_library_books; ++book) {
        // A book counts as written when a file of its name exists; its contents are not checked.
        if (fs::exists(library / synthetic_library_book_name(book)))
            continue;
        std::fprintf(stderr, "writing the synthetic library book %u of %u\n", book + 1, synthetic_library_books);
        zstring message;
        if (!write_synthetic_library_book(library.string(), book, synthetic_library_recipes, message)) {
            std::fprintf(stderr, "%s: %s\n", library.c_str(), message.c_str());
            return false;
        }
    }
    return true;
}
