#include "RecipePage.h"

#include "RecipeFields.h"
#include "TitleCase.h"

#include <cstring>
#include <initializer_list>
#include <string>

namespace {

bool is_letter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool is_entity_byte(char c)
{
    return is_letter(c) || (c >= '0' && c <= '9') || c == '#';
}

// Whether the "&" at `amp` would be read as a character entity.
bool starts_entity(const std::string& text, std::size_t amp)
{
    std::size_t end = amp + 1;
    while (end < text.size() && is_entity_byte(text[end]))
        ++end;
    return end > amp + 1 && end < text.size() && text[end] == ';';
}

// Appends the text so that it reads as itself. Printing keeps entities as
// they stand, so only what would be taken for markup is escaped: "<" before
// a tag name and "&" before an entity name. A line feed is a line break.
void append_text(std::string& html, const zstring& text)
{
    // A zstring holds no zero byte, so its C string is all of it.
    const char* const in = text.c_str();
    const std::size_t size = text.length();
    std::size_t copied = 0;
    for (std::size_t i = std::strcspn(in, "<&\n"); i < size; i += 1 + std::strcspn(in + i + 1, "<&\n")) {
        const char next = in[i + 1];
        const char* replacement = nullptr;
        if (in[i] == '<' && (is_letter(next) || next == '/' || next == '!' || next == '?'))
            replacement = "&lt;";
        else if (in[i] == '&' && starts_entity(text.str(), i))
            replacement = "&amp;";
        else if (in[i] == '\n')
            replacement = "<BR>";
        if (!replacement)
            continue;
        html.append(in + copied, i - copied);
        html += replacement;
        copied = i + 1;
    }
    html.append(in + copied, size - copied);
}

// Amount, unit and text parted by single spaces, leaving out empty parts.
void append_ingredient(std::string& html, const Ingredient& ingredient)
{
    bool first = true;
    for (const zstring* part : {&ingredient.amount, &ingredient.unit, &ingredient.text}) {
        if (part->empty())
            continue;
        if (!first)
            html += ' ';
        append_text(html, *part);
        first = false;
    }
}

// The text between an opening and a closing run of tags.
void append_enclosed(std::string& html, const char* open, const zstring& text, const char* close)
{
    html += open;
    append_text(html, text);
    html += close;
}

struct Labelled {
    const char* label;
    const zstring& value;
};

// One paragraph of the non-empty values, each after its label in bold, with
// the separator between them; nothing when every value is empty.
void append_labelled(std::string& html, std::initializer_list<Labelled> items, const char* separator)
{
    bool first = true;
    for (const Labelled& item : items) {
        if (item.value.empty())
            continue;
        html += first ? "<P>" : separator;
        html += "<B>";
        html += item.label;
        html += "</B> ";
        append_text(html, item.value);
        first = false;
    }
    if (!first)
        html += "</P>";
}

// One paragraph per group: its heading, then one line per ingredient. The
// first group goes under the "Ingredients" heading itself unless it has a
// heading of its own.
void append_ingredients(std::string& html, const Recipe& recipe)
{
    if (recipe.ingredients.empty())
        return;
    if (!recipe.ingredients.front().heading.empty())
        html += "<P><B>Ingredients</B></P>";
    for (std::size_t i = 0; i < recipe.ingredients.size(); ++i) {
        const Recipe::Group& group = recipe.ingredients[i];
        html += "<P>";
        bool line_open = false;
        if (i == 0 && group.heading.empty()) {
            html += "<B>Ingredients</B>";
            line_open = true;
        } else if (!group.heading.empty()) {
            append_enclosed(html, "<I>", group.heading, "</I>");
            line_open = true;
        }
        for (const Ingredient& line : group.lines) {
            if (line_open)
                html += "<BR>";
            append_ingredient(html, line);
            line_open = true;
        }
        html += "</P>";
    }
}

void append_directions(std::string& html, const Recipe& recipe)
{
    if (recipe.directions.empty())
        return;
    html += "<P><B>Directions</B></P>";
    for (const Recipe::Section& section : recipe.directions) {
        if (!section.heading.empty())
            append_enclosed(html, "<P><I>", section.heading, "</I></P>");
        unsigned number = 0;
        for (const zstring& paragraph : section.paragraphs) {
            const std::string open = section.numbered ? "<P>" + std::to_string(++number) + ". " : "<P>";
            append_enclosed(html, open.c_str(), paragraph, "</P>");
        }
    }
}

void append_about(std::string& html, const Recipe& recipe)
{
    if (!recipe.description.empty())
        append_enclosed(html, "<P><I>", recipe.description, "</I></P>");
    append_labelled(html,
                    {{"Categories:", recipe.categories},
                     {"Cuisine:", recipe.cuisine},
                     {"Keywords:", recipe.keywords},
                     {"Author:", recipe.author},
                     {"Source:", recipe.source}},
                    "<BR>");
}

}  // namespace

zstring recipe_content(const Recipe& recipe)
{
    std::string html;
    append_labelled(html,
                    {{"Yield:", recipe.yield},
                     {"Servings:", recipe.servings},
                     {"Prep:", recipe.prep_time},
                     {"Cook:", recipe.cook_time},
                     {"Total:", recipe.total_time}},
                    " | ");
    append_ingredients(html, recipe);
    append_directions(html, recipe);
    append_about(html, recipe);
    return zstring(std::move(html));
}

void set_recipe_record(const Recipe& recipe, NameTaggedRecord& record)
{
    record.clear();
    record.append("TITLE", upper_case_title(recipe.title).str());
    record.append("CONTENT", recipe_content(recipe).str());
    append_recipe_fields(recipe, record);
}
