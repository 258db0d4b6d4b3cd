/*
 * Brings a library folder's index up to date and reports how many books it covers and how many
 * were indexed in this run. An empty library fails before any indexing.
 */
#include "book_file.h"
#include "commands.h"
#include "index_update.h"

#include <cstdio>

// kitchenry-book index LIBRARY_DIR
int run_index(const Arguments& args)
{
    if (args.size() != 1)
        return usage_error();
    LibraryIndex index = ToolIndex(args[0]);
    if (index.Books().empty())
        return complain(args[0], "The library holds no book.");
    LibraryIndex::Outcome outcome;
    if (!UpdateIndex(args[0], index, outcome))
        return 1;
    std::printf("The index of %u books is up to date (%u indexed now): %s\n", outcome.books, outcome.indexed,
                index.folder().c_str());
    return 0;
}
