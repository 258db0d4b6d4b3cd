// Which records a view of a book lists: the one rule that the window, the
// book tool's cookbook and the library search share.
#pragma once

#include "Common.h"
#include "SearchWords.h"
#include "array.h"
#include "zstring.h"

#include <string_view>
#include <vector>

enum class ListingKind {
    all,
    favorites,  // favourite mark set and not "0"
    selection,  // the random selection
    words,      // the search words, found as the options say
    category,   // a category, cuisine or keyword
};

struct Listing {
    explicit Listing(ListingKind kind = ListingKind::all) : kind(kind) {}
    static Listing Words(const Array<zstring>& words, const SearchOptions& options = {});
    static Listing Category(const zstring& name);

    ListingKind kind;
    Array<zstring> words;   // words: the search words
    SearchOptions options;  // words: how they are found
    zstring category;       // category: the name, exactly as listed
};

bool IsFavorite(const BookDatabase& book, unsigned position);
// Whether one of the record's category, cuisine or keyword lines is the name.
bool InCategory(RecordView record, std::string_view category);

struct CategoryCount {
    zstring name;
    unsigned count;  // the records it is a category, cuisine or keyword of
};

// The categories of a book, read in one pass over its records, each with
// the positions of its records: a category is then listed without reading
// the book again. Made afresh whenever the records change.
class CategoryIndex {
public:
    CategoryIndex() = default;
    explicit CategoryIndex(const BookDatabase& book);

    // Every name of the book's category, cuisine and keyword lines, each
    // once however many of those fields name it, ordered by name with ASCII
    // letter case aside (then exactly). Empty when no record has such a line.
    std::vector<CategoryCount> counts() const;
    // The positions of the records the name is a category of, in book
    // order, as ListRecords lists them; empty for a name of none.
    const std::vector<unsigned>& positions(std::string_view name) const;

private:
    struct Category {
        zstring name;
        std::vector<unsigned> positions;
    };
    std::vector<Category> categories_;
};

// The positions the listing shows, in book order, out of `within` (every
// record when null). A word listing updates the marks when given them, as
// SearchRecords does, and gives each word's count over the whole book.
std::vector<unsigned> ListRecords(const BookDatabase& book, const Listing& listing, SearchMarks* marks = nullptr,
                                  std::vector<unsigned>* counts = nullptr,
                                  const std::vector<unsigned>* within = nullptr);
