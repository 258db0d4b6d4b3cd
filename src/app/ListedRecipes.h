// The listed recipes as Print View hands them to a cookbook: each as the
// book keeps it, the one shown scaled as it is shown.
#pragma once

#include "BookRecipes.h"

#include <vector>

class ListedRecipes : public BookRecipes {
public:
    ListedRecipes(const SafeFile& book, std::vector<unsigned> positions, unsigned shown, double scale);

    double scale(std::size_t index) const override { return index == shown_row_ ? scale_ : 1; }

private:
    std::size_t shown_row_;
    double scale_;
};
