// One recipe as a reader of a recipe source finds it, before it becomes a
// record. Every text is bytes without a character set; none holds markup.
#pragma once

#include "zstring.h"

#include <vector>

struct Recipe {
    // Ingredients under an optional heading ("FOR THE SAUCE").
    struct Group {
        zstring heading;
        std::vector<zstring> lines;
    };
    // Directions under an optional heading; numbered steps or paragraphs.
    struct Section {
        zstring heading;
        std::vector<zstring> paragraphs;
        bool numbered = false;
    };

    zstring title;
    zstring yield;
    zstring prep_time;
    zstring cook_time;
    zstring total_time;
    std::vector<Group> ingredients;
    std::vector<Section> directions;
    // A line feed inside these texts is a line break.
    zstring description;
    zstring categories;
    zstring cuisine;
    zstring author;
    zstring source;
};
