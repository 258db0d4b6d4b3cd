// The one page of a recipe kept with its structure, the same in the viewer,
// the browser export, printing and cookbooks: the title as a heading, the
// yield and times on one line, the ingredients as lists under their group
// headings, the directions as numbered steps or paragraphs, then what the
// source says about the recipe. The markup is well-formed XHTML as well as
// HTML (small tags, every element closed, text escaped), so an EPUB takes
// it as it is; its look comes from recipe_style_sheet().
#pragma once

#include "Recipe.h"

#include <string>

struct RecipePageOptions {
    // Ingredient amounts are multiplied by this.
    double scale = 1;
    // The line saying so ("scaled for 6, from 4"); none when empty.
    std::string scale_note;
    // The heading of the title; none when false (a cookbook writes its own).
    bool title = true;
};

// The page's body, in the bytes of the recipe's texts (which carry no
// character set).
std::string recipe_page_body(const Recipe& recipe, const RecipePageOptions& options = {});

// The style sheet of the page: classes `recipe`, `facts`, `scale`,
// `ingredients`, `steps`, `about`, `amount`.
const char* recipe_style_sheet();

// Appends the text with &, < and > escaped; a line feed becomes <br/>.
void append_escaped(std::string& html, std::string_view text);
