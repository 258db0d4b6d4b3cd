// The recipes of an open book, as a cookbook reads them.
#pragma once

#include "CookbookSource.h"

#include <vector>

class SafeFile;

// Serves the book's records at the given positions, in that order, straight
// from the book: nothing is copied up front.
class BookRecipes : public CookbookSource {
public:
    BookRecipes(const SafeFile& book, std::vector<unsigned> positions, std::vector<CookbookChapter> chapters = {});
    // Every record of the book, in book order.
    explicit BookRecipes(const SafeFile& book);

    std::size_t count() const override { return positions_.size(); }
    RecordView record(std::size_t index) const override;
    std::vector<CookbookChapter> chapters() const override { return chapters_; }

private:
    const SafeFile& book_;
    std::vector<unsigned> positions_;
    std::vector<CookbookChapter> chapters_;
};
