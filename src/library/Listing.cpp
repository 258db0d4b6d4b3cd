/*
 * Decides which record positions of a book a listing shows. Word listings go to SearchRecords;
 * favourites, the selection and a category test each record through positions_where, which can
 * also narrow the result to a given subset. A category test walks a record's category, cuisine and
 * keyword fields line by line. CategoryIndex does that walk once for the whole book and keeps each
 * name with its positions. It sorts the names by name_order so that positions can find one by
 * binary search.
 */
#include "Listing.h"

#include "RecipeFields.h"

#include <algorithm>
#include <unordered_map>

namespace {

// The positions of `within` (or of every record) that pass the test.
template <typename Test>
std::vector<unsigned> positions_where(unsigned count, const std::vector<unsigned>* within, Test test)
{
    std::vector<unsigned> listed;
    // Positions from within keep their order and any repeats; those at or past the record count
    // are dropped.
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
    // SearchRecords needs marks to write to; when the caller gave none, its changes land here and
    // are discarded.
    SearchMarks unused;
    SearchRecords(book.records(), listing.words, listing.options, marks ? *marks : unused, outcome, nullptr, within);
    if (counts)
        *counts = std::move(outcome.counts);
    return std::move(outcome.listed);
}

std::string_view trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    // For example, "  Soup\r" gives "Soup"; a line of only blanks gives an empty view.
    return text.substr(first, text.find_last_not_of(" \t\r") + 1 - first);
}

// Calls visit with each category, cuisine and keyword line of the record,
// trimmed, in one walk over its fields, until visit returns true; whether
// it did.
template <typename Visit>
bool any_category(RecordView record, Visit visit)
{
    RecordView::Elements walk = record.elements();
    std::string_view name;
    std::string_view value;
    // Elements come as name and value pairs; a trailing name without a value ends the walk.
    while (walk.next(name) && walk.next(value)) {
        if (name != recipe_field::categories && name != recipe_field::cuisine && name != recipe_field::keywords)
            continue;
        while (!value.empty()) {
            // A value "Soup\n Stew" yields "Soup" then "Stew". The min turns npos into the end of
            // the value, so a last line without a newline is still read, and remove_prefix never
            // runs past the end.
            const std::size_t end = std::min(value.find('\n'), value.size());
            const std::string_view line = trimmed(value.substr(0, end));
            if (!line.empty() && visit(line))
                return true;
            value.remove_prefix(std::min(end + 1, value.size()));
        }
    }
    return false;
}

char lower_ascii(char c)
{
    // Only ASCII capitals fold; every other byte stays as it is.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

// ASCII letter case aside, then exactly.
bool name_order(std::string_view x, std::string_view y)
{
    const auto folded = std::mismatch(x.begin(), x.end(), y.begin(), y.end(),
                                      [](char p, char q) { return lower_ascii(p) == lower_ascii(q); });
    // At the first folded difference the folded bytes decide, compared as unsigned, so apple comes
    // before Banana.
    if (folded.first != x.end() && folded.second != y.end())
        return static_cast<unsigned char>(lower_ascii(*folded.first)) <
               static_cast<unsigned char>(lower_ascii(*folded.second));
    // When one folded text is a prefix of the other, the shorter comes first, so ab comes before
    // ABC.
    if (x.size() != y.size())
        return x.size() < y.size();
    // Texts equal when folded fall back to exact order, so Soup ('S' is 83) comes before soup ('s'
    // is 115); no two different texts compare equal.
    return x < y;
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
    // A favourite mark of "0" counts as unset.
    return book.has_mark(position, favorite_mark_key) && !book.has_mark(position, favorite_mark_key, "0");
}

bool InCategory(RecordView record, std::string_view category)
{
    return any_category(record, [category](std::string_view name) { return name == category; });
}

CategoryIndex::CategoryIndex(const BookDatabase& book)
{
    // The names stay in the book's records while they are read.
    std::unordered_map<std::string_view, std::vector<unsigned>> found;
    const unsigned count = book.record_count();
    for (unsigned n = 0; n < count; ++n) {
        any_category(book.record(n), [&found, n](std::string_view name) {
            std::vector<unsigned>& positions = found[name];
            // A name found in two fields of one record is kept once; n only grows, so each list is
            // in book order.
            if (positions.empty() || positions.back() != n)
                positions.push_back(n);
            // False keeps the walk going over every line of the record.
            return false;
        });
    }
    categories_.reserve(found.size());
    for (auto& [name, positions] : found)
        categories_.push_back({zstring(name.data(), name.size()), std::move(positions)});
    // The map's order is arbitrary; sorting by name_order is what lets positions search with
    // lower_bound.
    std::sort(categories_.begin(), categories_.end(),
              [](const Category& a, const Category& b) { return name_order(a.name.str(), b.name.str()); });
}

std::vector<CategoryCount> CategoryIndex::counts() const
{
    std::vector<CategoryCount> counts;
    counts.reserve(categories_.size());
    for (const Category& category : categories_)
        counts.push_back({category.name, static_cast<unsigned>(category.positions.size())});
    return counts;
}

const std::vector<unsigned>& CategoryIndex::positions(std::string_view name) const
{
    // A static empty list, so a missing name still returns a reference that stays valid.
    static const std::vector<unsigned> none;
    // Searches by the same name_order the index was sorted by; since that order separates every
    // pair of different texts, the first entry not before the name is that name if it is present
    // at all.
    const auto found = std::lower_bound(categories_.begin(), categories_.end(), name,
                                        [](const Category& a, std::string_view b) { return name_order(a.name.str(), b); });
    return found != categories_.end() && found->name.str() == name ? found->positions : none;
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
        // Reads each record's fields on every call; for the whole book, CategoryIndex::positions
        // gives the same list without reading again.
        return positions_where(count, within, [&book, &listing](unsigned n) {
            return InCategory(book.record(n), listing.category.str());
        });
    case ListingKind::all:
        break;
    }
    // All, and any kind not handled above, lists every position, or every valid one of within.
    return positions_where(count, within, [](unsigned) { return true; });
}
