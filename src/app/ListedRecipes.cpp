#include "ListedRecipes.h"

#include "RecipeView.h"

#include <algorithm>

ListedRecipes::ListedRecipes(const BookDatabase& book, std::vector<unsigned> positions, unsigned shown,
                             double scale)
    : recipes_(book, positions)
    , shown_row_(static_cast<std::size_t>(std::find(positions.begin(), positions.end(), shown) - positions.begin()))
{
    if (scale == 1 || shown_row_ == positions.size())
        shown_row_ = static_cast<std::size_t>(-1);
    else
        shown_ = ScaledRecord(book.record(shown), scale);
}

RecordView ListedRecipes::record(std::size_t index) const
{
    return index == shown_row_ ? shown_.view() : recipes_.record(index);
}
