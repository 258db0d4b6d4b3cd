#include "Listing.h"

#include "RecipeFields.h"

#include <algorithm>

namespace {

// The positions of `within` (or of every record) that pass the test.
template <typename Test>
std::vector<unsigned> positions_where(unsigned count, const std::vector<unsigned>* within, Test test)
{
    std::vector<unsigned> listed;
    if (within) {
        for (unsigned n : *within)
            if (n < count && test(n))
                listed.push_back(n);
        return listed;
    }
    listed.reserve(count);
    for (unsigned n = 0; n < count; ++n)
        if (test(n))
            listed.push_back(n);
    return listed;
}

std::vector<unsigned> word_listing(const BookDatabase& book, const Listing& listing, SearchMarks* marks,
                                   std::vector<unsigned>* counts, const std::vector<unsigned>* within)
{
    SearchOutcome outcome;
    SearchMarks unused;
    SearchRecords(book.records(), listing.words, listing.options, marks ? *marks : unused, outcome, nullptr, within);
    if (counts)
        *counts = std::move(outcome.counts);
    return std::move(outcome.listed);
}

}  // namespace

Listing Listing::Words(const Array<zstring>& words, const SearchOptions& options)
{
    Listing listing(ListingKind::words);
    listing.words = words;
    listing.options = options;
    return listing;
}

Listing Listing::Category(const zstring& name)
{
    Listing listing(ListingKind::category);
    listing.category = name;
    return listing;
}

bool IsFavorite(const BookDatabase& book, unsigned position)
{
    return book.has_mark(position, favorite_mark_key) && !book.has_mark(position, favorite_mark_key, "0");
}

bool InCategory(RecordView record, std::string_view category)
{
    for (std::string_view field : {recipe_field::categories, recipe_field::cuisine, recipe_field::keywords}) {
        for (std::string_view name : field_lines(record, field))
            if (name == category)
                return true;
    }
    return false;
}

std::vector<unsigned> ListRecords(const BookDatabase& book, const Listing& listing, SearchMarks* marks,
                                  std::vector<unsigned>* counts, const std::vector<unsigned>* within)
{
    const unsigned count = book.record_count();
    switch (listing.kind) {
    case ListingKind::words:
        return word_listing(book, listing, marks, counts, within);
    case ListingKind::favorites:
        return positions_where(count, within, [&book](unsigned n) { return IsFavorite(book, n); });
    case ListingKind::selection:
        return positions_where(count, within, [&book](unsigned n) { return book.has_mark(n, selection_mark_key); });
    case ListingKind::category:
        return positions_where(count, within, [&book, &listing](unsigned n) {
            return InCategory(book.record(n), listing.category.str());
        });
    case ListingKind::all:
        break;
    }
    return positions_where(count, within, [](unsigned) { return true; });
}
