// Builds one recipe as a reader of a structured source finds its parts:
// texts cleaned into record bytes, ingredients under their group headings,
// paragraphs under their section headings. A hostile file may claim a
// recipe of millions of lines; past most_lines the lines are dropped, so a
// recipe never costs more than a bounded multiple of the bytes it came from.
#pragma once

#include "Recipe.h"

#include <QString>

#include <cstddef>
#include <vector>

class RecipeBuilder {
public:
    // No real recipe comes near it; MasterCook itself stops at 100 ingredients.
    static constexpr std::size_t most_lines = 5000;
    static constexpr const char* cut_message = "A recipe of more than 5000 lines was cut short there.";

    // Starts a new, empty recipe.
    void clear();
    Recipe& recipe() { return recipe_; }
    // Whether anything was found: a title, an ingredient or a paragraph.
    bool has_content() const;
    // Hands the recipe over and starts a new one.
    Recipe take();
    // Whether a recipe was cut at most_lines since the builder was made,
    // said as a problem of its source; empty when none was.
    zstring cut_problem() const { return cut_ ? zstring(cut_message) : zstring(); }

    // A group of ingredients under the heading; the lines after it join it.
    void add_group(const zstring& heading);
    // To the last group, or to a first group without a heading.
    void add_ingredient(Ingredient ingredient);
    // A line as people write it ("1 1/2 c flour"), taken apart; a line
    // without an amount that ends with a colon ("For the sauce:") heads a
    // group instead.
    void add_ingredient_line(const zstring& line);
    // A section of directions under the heading (which may be empty).
    void add_section(const zstring& heading, bool numbered);
    // To the last section, or to a first section of plain paragraphs.
    void add_paragraph(const zstring& text);
    // Each line of the text that holds more than white space, as a
    // paragraph of the last section.
    void add_paragraphs(const QString& text);
    // The text's lines as a section of plain paragraphs under the heading
    // ("Notes"); nothing when the text is empty.
    void add_notes(const zstring& heading, const QString& text);

private:
    bool count_line();

    Recipe recipe_;
    std::size_t lines_ = 0;
    bool cut_ = false;
};

// Two problems of a source as one text; either may be empty.
zstring joined_problems(const zstring& first, const zstring& second);

// The text as one line of record bytes: UTF-8, white space and control
// characters collapsed into single spaces, trimmed.
zstring one_line(const QString& text);
// Each line of the text that holds more than white space, as one_line.
std::vector<zstring> text_lines(const QString& text);
// Those lines parted by line feeds, as a description keeps them.
zstring line_block(const QString& text);
// Appends a name to a list kept as the source writes it ("Soups, Quick").
void add_to_list(zstring& list, const zstring& name);

// A time written as hours and minutes ("0:45", "1:30", "01:30:00") as the
// record schema shows times ("45 min", "1 h 30 min"); a zero time is empty;
// any other text stays as it is.
zstring clock_time(const zstring& text);
// A yield as the source gives it: a bare number ("4") is a number of
// servings, anything else ("4 servings", "1 loaf") the yield.
void set_yield(Recipe& recipe, const zstring& text);
// A source name and a web address as one line: either alone, or both parted
// by a comma.
zstring source_line(const zstring& name, const zstring& address);
