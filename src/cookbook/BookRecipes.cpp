#include "BookRecipes.h"

#include "safe_file.h"

#include <numeric>
#include <utility>

BookRecipes::BookRecipes(const SafeFile& book, std::vector<unsigned> positions)
    : book_(book)
    , positions_(std::move(positions))
{
}

BookRecipes::BookRecipes(const SafeFile& book)
    : book_(book)
    , positions_(book.record_count())
{
    std::iota(positions_.begin(), positions_.end(), 0u);
}

zstring BookRecipes::field(std::size_t index, const char* name) const
{
    const n_stream* value = book_.record(positions_[index]).value_of(name);
    return value ? zstring(*value) : zstring();
}

zstring BookRecipes::title(std::size_t index) const
{
    return field(index, "TITLE");
}

zstring BookRecipes::content(std::size_t index) const
{
    return field(index, "CONTENT");
}
