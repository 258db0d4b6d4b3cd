// The recipes of an open book, as a cookbook reads them.
#pragma once

#include "CookbookSource.h"

#include <vector>

class SafeFile;

// Serves the book's records at the given positions, in that order, straight
// from the book: nothing is copied up front. Only TITLE and CONTENT are read,
// so search marks never reach a cookbook.
class BookRecipes : public CookbookSource {
public:
    BookRecipes(const SafeFile& book, std::vector<unsigned> positions);
    // Every record of the book, in book order.
    explicit BookRecipes(const SafeFile& book);

    std::size_t count() const override { return positions_.size(); }
    zstring title(std::size_t index) const override;
    zstring content(std::size_t index) const override;

private:
    zstring field(std::size_t index, const char* name) const;

    const SafeFile& book_;
    std::vector<unsigned> positions_;
};
