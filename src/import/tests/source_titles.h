// The titles of every record a recipe source gives, in order.
#pragma once

#include "RecipeSource.h"

#include <string>
#include <vector>

inline std::vector<std::string> source_titles(RecipeSource& source)
{
    std::vector<std::string> titles;
    SafeNameTaggedRecord record;
    while (source.next(record)) {
        zstring title;
        record.get("TITLE", title);
        titles.push_back(title.str());
    }
    return titles;
}
