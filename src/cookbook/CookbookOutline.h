// The outline (bookmarks) of a cookbook: an entry for every recipe, under
// its chapter when the cookbook has chapters; without them, a long cookbook
// (more than 50 recipes) has its recipes in the order of their titles under
// the letters they begin with, a short one in the order of the book.
#pragma once

#include "RecipeFlow.h"

#include <QString>

#include <vector>

class CookbookSource;

struct OutlineEntry {
    QString title;
    FlowPlace place;
    std::vector<OutlineEntry> children;
};

// The recipes and chapters were set at these places.
std::vector<OutlineEntry> cookbook_outline(const CookbookSource& source, const std::vector<FlowPlace>& recipes,
                                           const std::vector<FlowPlace>& chapters);

// Up to this many recipes the outline lists them without letters.
constexpr std::size_t outline_without_letters = 50;
