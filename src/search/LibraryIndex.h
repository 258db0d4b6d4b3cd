// The full-text index of a library: a cache of one Xapian database per
// book in a folder of its own, which can be deleted at any time. It only
// reads the books, and notices a changed book by its file's size, time and
// inode. One program at a time brings it up to date (a lock file in its
// folder); searches take no lock, as a shard is only ever replaced whole.
#pragma once

#include "BookShard.h"
#include "zstring.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

// A book of the library, as the index knows it.
struct IndexedBook {
    zstring title;
    int icon_number = 0;
    std::string path;
    std::string bare_name;
    BookStamp stamp;
};

class LibraryIndex {
public:
    // The index of the books in library_dir, kept in index_folder (made
    // when it is first brought up to date).
    LibraryIndex(const zstring& library_dir, std::string index_folder);

    struct Options {
        // Books indexed at once, one a thread.
        unsigned workers = default_workers();
        // Records kept together: fewer use more memory and take longer.
        unsigned group = 2000;
        static unsigned default_workers();
    };
    struct Progress {
        unsigned books_done = 0;
        unsigned books_to_index = 0;
        // Of the bytes of the books to index, the share done, 0 to 1.
        double share = 0;
    };
    struct Outcome {
        unsigned books = 0;    // in the library
        unsigned indexed = 0;  // made now
        // Books that changed while they were read, to be indexed again.
        unsigned changed = 0;
        bool stopped = false;
        // The bytes of recipe text indexed now.
        std::uint64_t text_bytes = 0;
        // Why some book could not be indexed; empty when all were.
        zstring message;
    };
    // Called from the threads that index, one call at a time.
    using ProgressCall = std::function<void(const Progress&)>;
    // Called while another program brings the index up to date; this one
    // waits for it unless `stop` is set.
    using WaitCall = std::function<void()>;

    // Makes the shard of every book that has none, or one made from another
    // state of the book, of another format, damaged, or whose folder is in
    // `rebuild`;
    // removes the shards of books that are gone and what an earlier run
    // killed halfway left behind. A kill leaves every shard whole, old or
    // new. Stops soon after `stop` is set.
    Outcome Update(const Options& options, const ProgressCall& progress, const std::atomic<bool>* stop = nullptr,
                   const std::set<std::string>& rebuild = {}, const WaitCall& waiting = {});

    // The books of the library now, in the order the library lists them.
    std::vector<IndexedBook> Books() const;
    std::string shard_folder(const IndexedBook& book) const;
    const std::string& folder() const { return folder_; }

private:
    // Whether the book's shard is whole, of this format and made from the
    // book as it is now.
    bool UpToDate(const IndexedBook& book) const;
    // Removes what is not a shard of a listed book: leftovers of killed
    // runs, shards of books that are gone.
    void Sweep(const std::vector<IndexedBook>& books) const;

    zstring library_dir_;
    std::string folder_;
};

// Where the window keeps the index of its library: "cache/library-index"
// in the program folder; where that cannot be written (a program folder on
// a disc or a read-only share), in the user's cache folder ($XDG_CACHE_HOME,
// else ~/.cache) under "kitchenry/library-index/" and a name made of the
// library folder's full path.
std::string ProgramIndexFolder(const zstring& program_dir);
// Where the book tool keeps the index of a library folder: beside a
// library folder named "_L_", where its program keeps it, as the window
// does; for a library folder of any other name, in the user's cache folder
// as above.
std::string ToolIndexFolder(const zstring& library_dir);
