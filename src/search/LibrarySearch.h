// Searching the library index: the best recipes of every indexed book for
// a query, without scoring every recipe that matches.
#pragma once

#include "LibraryIndex.h"
#include "zstring.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class LibraryQuery;

struct LibraryHit {
    zstring book_title;
    int icon_number = 0;
    std::string book_path;
    // The recipe's position in its book, 0 first.
    unsigned position = 0;
    zstring title;
    // Its categories, as one line ("Soups, Vegetarian"); empty when none.
    zstring categories;
};

struct LibraryResults {
    std::vector<LibraryHit> hits;  // best first
    // How many recipes match, exact or estimated.
    std::uint64_t found = 0;
    bool exact = true;
    // The books searched, whose index is up to date, of those in the library.
    unsigned books_searched = 0;
    unsigned books = 0;
    // The stems the query looks for, to mark their words on a page.
    std::set<std::string> stems;
};

// The shards of the books whose index matches the book as it is now, open
// for searching and kept open from one search to the next. A book that
// changed is left out until its shard is made again. For one thread.
class LibrarySearch {
public:
    explicit LibrarySearch(const LibraryIndex& index) : index_(index) {}

    // The best `limit` recipes of the indexed books for the query. False,
    // with the message, when the library holds no book or the query asks
    // for nothing.
    bool Find(std::string_view query, unsigned limit, LibraryResults& results, zstring& message);
    // The shards that searches found damaged since the last call, to be
    // made again; they are left out of searches until then.
    std::set<std::string> TakeDamaged();

private:
    struct Shard {
        IndexedBook book;
        std::string folder;
        std::string stamp;
        std::set<std::string> languages;
        std::shared_ptr<Xapian::Database> database;
    };
    struct Ranked {
        double weight = 0;
        unsigned shard = 0;
        LibraryHit hit;
    };
    struct Estimate {
        std::uint64_t found = 0;
        bool exact = true;
    };
    // Opens the shards that match their books now; the books listed count.
    unsigned Refresh();
    // Runs the query on the open shards; throws what Xapian throws.
    void Run(const std::string& query_text, unsigned limit, LibraryResults& results, zstring& message,
             bool& parsed);
    // The best `limit` of every groups-th shard from the group-th on, on
    // this thread; throws what Xapian throws.
    std::vector<Ranked> RunGroup(const LibraryQuery& query, unsigned group, unsigned groups, unsigned limit,
                                 Estimate& estimate) const;
    // Leaves out the shards the query cannot be run on.
    void DropDamaged(const std::string& query_text);

    const LibraryIndex& index_;
    std::vector<Shard> shards_;
    std::set<std::string> damaged_;
};
