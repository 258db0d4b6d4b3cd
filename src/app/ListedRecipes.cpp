/*
 * Gives the recipe at position `shown` its scale and every other listed recipe a scale of 1.
 */
#include "ListedRecipes.h"

#include <algorithm>

ListedRecipes::ListedRecipes(const SafeFile& book, std::vector<unsigned> positions, unsigned shown, double scale)
    : BookRecipes(book, positions)
    , shown_row_(static_cast<std::size_t>(std::find(positions.begin(), positions.end(), shown) - positions.begin()))
    , scale_(scale)
{
}
