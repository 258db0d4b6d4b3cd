// One recipe as a reader of a recipe source finds it, before it becomes a
// record, and as a record's structure fields give it back. Every text is
// bytes without a character set; none holds markup.
#pragma once

#include "Ingredient.h"
#include "zstring.h"

#include <vector>

struct Recipe {
    // Ingredients under an optional heading ("FOR THE SAUCE").
    struct Group {
        zstring heading;
        std::vector<Ingredient> lines;
    };
    // Directions under an optional heading; numbered steps or paragraphs.
    struct Section {
        zstring heading;
        std::vector<zstring> paragraphs;
        bool numbered = false;
    };

    zstring title;
    // As the source gives them: "4 servings", "1 loaf"; "4".
    zstring yield;
    zstring servings;
    zstring prep_time;
    zstring cook_time;
    zstring total_time;
    std::vector<Group> ingredients;
    std::vector<Section> directions;
    // A line feed inside these texts is a line break.
    zstring description;
    // Lists as the source writes them: names parted by commas or line feeds.
    zstring categories;
    zstring cuisine;
    zstring keywords;
    zstring author;
    zstring source;
    // The language of the recipe's words when the source says it ("en",
    // "fr-CA"); empty when unknown.
    zstring language;
};
