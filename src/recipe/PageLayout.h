// A stored recipe page (CONTENT) of a record without structure fields, read
// line by line as the bold-title page converter writes it: text parted into
// lines by <BR> and paragraph tags. What each line is, where its bytes are
// and, in an ingredient list, where its leading amount ends, so that the page
// can be shown in the program's style and scaled without changing anything
// else of it.
#pragma once

#include "Recipe.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct PageLine {
    enum class Kind {
        blank,       // nothing but white space
        text,        // a line of words
        heading,     // a short line ending in ":" ("Method:")
        yield,       // "Serves: 4", "Makes 12"
        ingredients, // the "Ingredients" heading that a list follows
        group,       // a heading inside the list ("For the sauce:")
        ingredient,  // a line of the list
    };
    Kind kind = Kind::blank;
    // The line's HTML in the page, without the tags that part the lines.
    std::size_t from = 0;
    std::size_t to = 0;
    // An ingredient's leading amount, from `from`; 0 when it has none or it
    // does not stand first in the line's HTML.
    std::size_t amount_length = 0;
    // The line's words: tags left out, the common character entities read,
    // white space made single spaces and trimmed.
    std::string text;
};

struct PageLayout {
    // False when the page has markup of its own beyond lines (lists,
    // tables, headings): it is then shown as it stands and never scaled,
    // and its lines, parted at every such tag too, are all text or blank.
    bool in_lines = false;
    std::vector<PageLine> lines;

    // Whether an ingredient list has at least one leading amount.
    bool scalable() const;
    // The first yield line's words ("Serves: 4"); empty when none.
    std::string_view yield() const;
};

// Reads the page. Linear in its size; never fails: a page of no lines is
// simply not scalable.
PageLayout read_page_layout(std::string_view page);

// The page with every leading amount of its ingredient list scaled by the
// factor, written as scaled_amount writes it; every other byte as it was.
std::string scaled_page(std::string_view page, const PageLayout& layout, double factor);

// The recipe the page gives, for plain text: its yield, its ingredient list
// (amount, unit and text split as Ingredient splits a line) under the
// list's group headings, and every other line as directions, lines of one
// paragraph joined by line feeds, with the headings between them. The title
// is the caller's.
Recipe page_recipe(const PageLayout& layout);
