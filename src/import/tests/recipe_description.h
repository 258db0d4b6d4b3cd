// A recipe as one short line, so that a table of cases can say what a reader
// must find: "TITLE | yield 4 | ingredients: a; b | ingredients[SAUCE]: c |
// directions: p1 / p2 | steps[Heading]: s1 / s2 | author X".
#pragma once

#include "Recipe.h"

#include <string>
#include <vector>

// The separator is chosen by whether out is still empty, so leading empty items add no separator.
inline std::string join(const std::vector<zstring>& items, const char* separator)
{
    std::string out;
    for (const zstring& item : items)
        out += (out.empty() ? "" : separator) + item.str();
    return out;
}

// Same joining for ingredients, using each one's full line().
inline std::string join(const std::vector<Ingredient>& items, const char* separator)
{
    std::string out;
    for (const Ingredient& item : items)
        out += (out.empty() ? "" : separator) + item.line().str();
    return out;
}

// Parts appear in a fixed order: title, times, each ingredient group, each direction section, then
// the text fields. Empty fields are left out, but a group or section always prints, even with no
// lines.
inline std::string describe(const Recipe& recipe)
{
    std::string out = recipe.title.str();
    // Skips empty values, so a recipe with only a title describes as the title alone.
    const auto add = [&out](const char* label, const zstring& value) {
        if (!value.empty())
            out += std::string(" | ") + label + " " + value.str();
    };
    add("yield", recipe.yield);
    add("servings", recipe.servings);
    add("prep", recipe.prep_time);
    add("cook", recipe.cook_time);
    add("total", recipe.total_time);
    for (const Recipe::Group& group : recipe.ingredients) {
        out += " | ingredients";
        if (!group.heading.empty())
            out += "[" + group.heading.str() + "]";
        out += ": " + join(group.lines, "; ");
    }
    for (const Recipe::Section& section : recipe.directions) {
        // Numbered sections print as "steps", the others as "directions".
        out += section.numbered ? " | steps" : " | directions";
        if (!section.heading.empty())
            out += "[" + section.heading.str() + "]";
        out += ": " + join(section.paragraphs, " / ");
    }
    add("description", recipe.description);
    add("categories", recipe.categories);
    add("cuisine", recipe.cuisine);
    add("keywords", recipe.keywords);
    add("author", recipe.author);
    add("source", recipe.source);
    add("language", recipe.language);
    return out;
}
