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
    std::string_view value;
    if (!book_.record(positions_[index]).value(name, value))
        return zstring();
    return zstring(value.data(), value.size());
}

zstring BookRecipes::title(std::size_t index) const
{
    return field(index, "TITLE");
}

zstring BookRecipes::content(std::size_t index) const
{
    return field(index, "CONTENT");
}
