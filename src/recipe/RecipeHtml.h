// The one page of a recipe kept with its structure, the same in the viewer,
// the browser export, printing and cookbooks: the title as a heading, the
// yield and times on one line, the ingredients as lists under their group
// headings, the directions as numbered steps or paragraphs, then what the
// source says about the recipe. The markup is well-formed XHTML as well as
// HTML (small tags, every element closed, text escaped), so an EPUB takes
// it as it is; its look comes from recipe_style_sheet().
#pragma once

#include "PageLayout.h"
#include "Recipe.h"

#include <functional>
#include <string>
#include <string_view>

struct RecipePageOptions {
    // Ingredient amounts are multiplied by this.
    double scale = 1;
    // The line saying so ("scaled for 6, from 4"); none when empty.
    std::string scale_note;
    // The heading of the title; none when false (a cookbook writes its own).
    bool title = true;
    // Writes one HTML text of the recipe (never a label of the page's own,
    // nor the scale line) into the page; appends it unchanged when unset.
    // The viewer marks the search words with it.
    std::function<void(std::string& html, std::string_view text)> mark;
};

// The page's body, in the bytes of the recipe's texts (which carry no
// character set).
std::string recipe_page_body(const Recipe& recipe, const RecipePageOptions& options = {});

// The same page for a record that has no structure fields: its title (plain
// text) as the heading, then its stored page in lines, the yield lines as
// facts, the "Ingredients" heading with its list under its group headings,
// every other heading, and the other lines as paragraphs, a blank line
// parting them. A page that is more than lines is put in as it stands.
// Markup of the stored page is kept, so this page is HTML, not XHTML.
std::string page_layout_body(std::string_view title, std::string_view page, const PageLayout& layout,
                             const RecipePageOptions& options = {});

// The style sheet of the page: classes `recipe`, `facts`, `scale`,
// `ingredients`, `steps`, `about`, `amount`.
const char* recipe_style_sheet();

// Appends the text with &, < and > escaped; a line feed becomes <br/>.
void append_escaped(std::string& html, std::string_view text);
