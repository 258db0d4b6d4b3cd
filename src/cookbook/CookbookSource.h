// What a cookbook is made of: a list of recipes, each a title and an HTML
// page body, as bytes that carry no character set.
#pragma once

#include "zstring.h"

#include <cstddef>

class CookbookSource {
public:
    virtual ~CookbookSource() = default;

    virtual std::size_t count() const = 0;
    // Recipe index (0 .. count() - 1), a copy of its bytes. Called from the
    // thread that writes the cookbook, each index several times; the recipes
    // must stay unchanged until the writer returns.
    virtual zstring title(std::size_t index) const = 0;
    virtual zstring content(std::size_t index) const = 0;
};
