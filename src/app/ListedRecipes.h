// The listed recipes as Print View hands them to a cookbook: each as the
// book keeps it, the one shown with its page scaled as it is shown.
#pragma once

#include "BookRecipes.h"
#include "Common.h"

#include <vector>

class ListedRecipes : public CookbookSource {
public:
    ListedRecipes(const BookDatabase& book, std::vector<unsigned> positions, unsigned shown, double scale);

    std::size_t count() const override { return recipes_.count(); }
    RecordView record(std::size_t index) const override;

private:
    BookRecipes recipes_;
    // The row of the shown recipe and its record with the page scaled; none
    // when it is not listed or not scaled.
    std::size_t shown_row_;
    NameTaggedRecord shown_;
};
