#include "index_update.h"

#include "book_file.h"

#include <cstdio>

#include <unistd.h>

LibraryIndex ToolIndex(const std::string& library_dir)
{
    return LibraryIndex(zstring(library_dir), ToolIndexFolder(zstring(library_dir)));
}

bool UpdateIndex(const std::string& library_dir, LibraryIndex& index, LibraryIndex::Outcome& outcome,
                 const std::set<std::string>& rebuild)
{
    // On a terminal the line is drawn again in place; elsewhere each book
    // done is a line of its own.
    const bool terminal = ::isatty(STDERR_FILENO) != 0;
    bool shown = false;
    unsigned books_shown = 0;
    auto progress = [&](const LibraryIndex::Progress& progress) {
        if (!terminal && shown && progress.books_done == books_shown)
            return;
        books_shown = progress.books_done;
        std::fprintf(stderr, "%sIndexing the library: %u of %u books, %d%%%s", terminal ? "\r" : "",
                     progress.books_done, progress.books_to_index, static_cast<int>(progress.share * 100),
                     terminal ? "" : "\n");
        shown = true;
    };
    auto waiting = [] { std::fprintf(stderr, "Waiting for another program that updates the library index...\n"); };
    // A book that changes while it is read is read again, a few times.
    std::set<std::string> again = rebuild;
    for (int attempt = 0; attempt < 3; ++attempt) {
        outcome = index.Update(LibraryIndex::Options(), progress, nullptr, again, waiting);
        again.clear();
        if (outcome.changed == 0 || !outcome.message.empty())
            break;
    }
    if (shown && terminal)
        std::fprintf(stderr, "\n");
    if (!outcome.message.empty()) {
        complain(library_dir, outcome.message);
        return false;
    }
    return true;
}
