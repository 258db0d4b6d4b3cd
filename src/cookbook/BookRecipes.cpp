/*
 * Lets a recipe index stand for a record position in a SafeFile, taking the positions and chapters
 * as given or, with only the book, every record in book order.
 */
#include "BookRecipes.h"

#include "safe_file.h"

#include <numeric>
#include <utility>

BookRecipes::BookRecipes(const SafeFile& book, std::vector<unsigned> positions, std::vector<CookbookChapter> chapters)
    : book_(book)
    , positions_(std::move(positions))
    , chapters_(std::move(chapters))
{
}

BookRecipes::BookRecipes(const SafeFile& book)
    : book_(book)
    , positions_(book.record_count())
{
    // Fills the positions 0, 1, 2 and on, so index n reads record n.
    std::iota(positions_.begin(), positions_.end(), 0u);
}

RecordView BookRecipes::record(std::size_t index) const
{
    return book_.record(positions_[index]);
}
