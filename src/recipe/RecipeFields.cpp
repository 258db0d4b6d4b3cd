/*
 * Converts a Recipe to and from the flat text fields of a record. Writing goes through
 * for_each_field, which flattens each part into one string, and set_recipe_fields or
 * append_recipe_fields store the results. Reading goes the other way: recipe_from_record copies
 * single values, rejoins lists through field_lines, and rebuilds ingredient groups and direction
 * sections line by line through for_each_line. The tab and line-feed layout that ingredient_lines
 * and direction_lines write is the one read_ingredients and read_directions parse, so the two
 * sides must change together.
 */
#include "RecipeFields.h"

#include "eight_bytes.h"

#include <string>

namespace {

// Tabs and line feeds part the entries of a field, so a text holds neither:
// appended with them as spaces.
void append_one_line(std::string& out, const zstring& text)
{
    // The text is appended first and cleaned in place, so only the bytes from start on are scanned
    // and earlier content of out is left as it was.
    const std::size_t start = out.size();
    out += text.str();
    const std::string_view added = std::string_view(out).substr(start);
    // Eight bytes at a time: each pass takes the byte first_marked gives for the lowest set bit,
    // then marks &= marks - 1 clears that bit, so every marked byte is visited once; the test
    // below decides, and only tab, line feed and carriage return become spaces.
    for (std::size_t at = 0; at < added.size(); at += 8) {
        for (std::uint64_t marks = marks_within(control_bytes(eight_bytes_at(added, at, ' ')), added, at); marks != 0;
             marks &= marks - 1) {
            const std::size_t i = start + at + first_marked(marks);
            if (out[i] == '\t' || out[i] == '\n' || out[i] == '\r')
                out[i] = ' ';
        }
    }
}

// A copy with tabs, line feeds and carriage returns as spaces: "4\nservings" gives "4 servings".
std::string one_line(const zstring& text)
{
    std::string line;
    append_one_line(line, text);
    return line;
}

// Keeps tabs, which callers use as separators: " \tx\r" gives "\tx".
std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\r'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

// Nothing goes before the first line, so an empty line added to an empty text adds nothing, while
// later ones add just the line feed for a line the caller then fills piece by piece.
void add_line(std::string& lines, std::string_view line)
{
    if (!lines.empty())
        lines += '\n';
    lines += line;
}

// "Soups, Quick" or "Soups\nQuick" as "Soups\nQuick".
std::string list_lines(const zstring& list)
{
    std::string lines;
    std::string_view rest = list.str();
    while (!rest.empty()) {
        // Commas, line feeds and tabs all end an entry; min turns npos into the rest's size for
        // the last entry. Blank entries are dropped, so "Soups,, Quick\n" also gives
        // "Soups\nQuick".
        const std::size_t end = std::min(rest.find_first_of(",\n\t"), rest.size());
        const std::string_view name = trimmed(rest.substr(0, end));
        if (!name.empty())
            add_line(lines, name);
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    return lines;
}

// A group with heading "Sauce" and one ingredient 1, c, milk becomes "Sauce\n1\tc\tmilk"; each
// part goes through append_one_line so a stray tab in a part cannot shift the columns
// read_ingredients splits on.
std::string ingredient_lines(const Recipe& recipe)
{
    std::string lines;
    for (const Recipe::Group& group : recipe.ingredients) {
        // A heading that is empty after cleaning would read as an ingredient.
        const std::string heading = one_line(group.heading);
        if (!trimmed(heading).empty())
            add_line(lines, std::string(trimmed(heading)));
        for (const Ingredient& ingredient : group.lines) {
            add_line(lines, {});
            append_one_line(lines, ingredient.amount);
            lines += '\t';
            append_one_line(lines, ingredient.unit);
            lines += '\t';
            append_one_line(lines, ingredient.text);
        }
    }
    return lines;
}

std::string direction_lines(const Recipe& recipe)
{
    std::string lines;
    for (const Recipe::Section& section : recipe.directions) {
        const std::string heading = one_line(section.heading);
        if (!trimmed(heading).empty())
            add_line(lines, std::string(trimmed(heading)));
        // Numbers restart at 1 in each section; read_directions drops them again, so only numbered
        // versus plain (nothing before the tab) survives a round trip.
        unsigned number = 0;
        for (const zstring& paragraph : section.paragraphs) {
            add_line(lines, section.numbered ? std::to_string(++number) : std::string());
            lines += '\t';
            append_one_line(lines, paragraph);
        }
    }
    return lines;
}

// An absent field gives an empty zstring, so absent and empty read alike.
zstring field_text(RecordView record, std::string_view name)
{
    std::string_view value;
    return record.value(name, value) ? zstring(std::string(value)) : zstring();
}

// Each line of a field that holds more than tabs and spaces.
template <typename Visit>
void for_each_line(RecordView record, std::string_view name, Visit visit)
{
    // Lines end at line feeds only; min lets the last one run to the end. Lines of only spaces,
    // tabs and carriage returns are skipped.
    std::string_view rest;
    if (!record.value(name, rest))
        return;
    while (!rest.empty()) {
        const std::size_t end = std::min(rest.find('\n'), rest.size());
        const std::string_view line = rest.substr(0, end);
        if (line.find_first_not_of(" \t\r") != std::string_view::npos)
            visit(line);
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
}

void read_ingredients(RecordView record, Recipe& recipe)
{
    for_each_line(record, recipe_field::ingredients, [&recipe](std::string_view line) {
        const std::size_t first_tab = line.find('\t');
        if (first_tab == std::string_view::npos) {
            recipe.ingredients.push_back({zstring(std::string(line)), {}});
            return;
        }
        // An ingredient line before any heading gets an unnamed group to join.
        if (recipe.ingredients.empty())
            recipe.ingredients.emplace_back();
        const std::string_view rest = line.substr(first_tab + 1);
        // "1\tc\tmilk" gives amount 1, unit c, text milk; "2\teggs", lacking a second tab, gives
        // amount 2, unit "eggs" and an empty text.
        const std::size_t second_tab = std::min(rest.find('\t'), rest.size());
        const std::string_view text = rest.substr(std::min(second_tab + 1, rest.size()));
        recipe.ingredients.back().lines.emplace_back(zstring(std::string(line.substr(0, first_tab))),
                                                     zstring(std::string(rest.substr(0, second_tab))),
                                                     zstring(std::string(text)));
    });
}

void read_directions(RecordView record, Recipe& recipe)
{
    for_each_line(record, recipe_field::directions, [&recipe](std::string_view line) {
        const std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos) {
            recipe.directions.push_back({zstring(std::string(line)), {}, false});
            return;
        }
        // Any number before the tab marks a step; the number itself is dropped.
        const bool numbered = tab > 0;
        // A change between steps and paragraphs starts a section.
        if (recipe.directions.empty() ||
            (!recipe.directions.back().paragraphs.empty() && recipe.directions.back().numbered != numbered))
            recipe.directions.emplace_back();
        // A heading-only section takes the kind of its first paragraph: "Prep", "1\tChop",
        // "2\tFry", "\tServe hot" gives a numbered Prep with two steps, then an untitled plain
        // section.
        recipe.directions.back().numbered = numbered;
        recipe.directions.back().paragraphs.push_back(zstring(std::string(line.substr(tab + 1))));
    });
}

std::string joined_lines(RecordView record, std::string_view name)
{
    std::string joined;
    for (std::string_view line : field_lines(record, name))
        add_line(joined, line);
    return joined;
}

// The fourteen names for_each_field writes; TITLE is not among them.
constexpr std::string_view all_fields[] = {
    recipe_field::categories, recipe_field::cuisine,     recipe_field::keywords,  recipe_field::yield,
    recipe_field::servings,   recipe_field::prep_time,   recipe_field::cook_time, recipe_field::total_time,
    recipe_field::ingredients, recipe_field::directions, recipe_field::description, recipe_field::author,
    recipe_field::source,     recipe_field::language,
};

// Each structure field with the value the recipe gives it, empty when it
// gives none, in the schema's order.
template <typename Visit>
void for_each_field(const Recipe& recipe, Visit visit)
{
    visit(recipe_field::categories, list_lines(recipe.categories));
    visit(recipe_field::cuisine, list_lines(recipe.cuisine));
    visit(recipe_field::keywords, list_lines(recipe.keywords));
    visit(recipe_field::yield, one_line(recipe.yield));
    visit(recipe_field::servings, one_line(recipe.servings));
    visit(recipe_field::prep_time, one_line(recipe.prep_time));
    visit(recipe_field::cook_time, one_line(recipe.cook_time));
    visit(recipe_field::total_time, one_line(recipe.total_time));
    visit(recipe_field::ingredients, ingredient_lines(recipe));
    visit(recipe_field::directions, direction_lines(recipe));
    // Description alone is passed unchanged, so its line feeds survive.
    visit(recipe_field::description, recipe.description.str());
    visit(recipe_field::author, one_line(recipe.author));
    visit(recipe_field::source, one_line(recipe.source));
    visit(recipe_field::language, one_line(recipe.language));
}

}  // namespace

void set_recipe_fields(const Recipe& recipe, NameTaggedRecord& record)
{
    // An empty value removes the field: a record that readers fill again and
    // again must not keep a field of the recipe before.
    for_each_field(recipe, [&record](std::string_view name, std::string value) {
        if (!value.empty())
            record.set(zstring(std::string(name)), zstring(std::move(value)));
        else
            record.remove(zstring(std::string(name)));
    });
}

// Removes nothing, so it relies on the record holding none of these fields yet.
void append_recipe_fields(const Recipe& recipe, NameTaggedRecord& record)
{
    for_each_field(recipe, [&record](std::string_view name, const std::string& value) {
        if (!value.empty())
            record.append(name, value);
    });
}

// A recipe stored by set_recipe_fields comes back with list entries trimmed one a line and any
// tabs or line feeds of single values as spaces.
Recipe recipe_from_record(RecordView record)
{
    Recipe recipe;
    recipe.title = field_text(record, "TITLE");
    recipe.categories = zstring(joined_lines(record, recipe_field::categories));
    recipe.cuisine = zstring(joined_lines(record, recipe_field::cuisine));
    recipe.keywords = zstring(joined_lines(record, recipe_field::keywords));
    recipe.yield = field_text(record, recipe_field::yield);
    recipe.servings = field_text(record, recipe_field::servings);
    recipe.prep_time = field_text(record, recipe_field::prep_time);
    recipe.cook_time = field_text(record, recipe_field::cook_time);
    recipe.total_time = field_text(record, recipe_field::total_time);
    read_ingredients(record, recipe);
    read_directions(record, recipe);
    recipe.description = field_text(record, recipe_field::description);
    recipe.author = field_text(record, recipe_field::author);
    recipe.source = field_text(record, recipe_field::source);
    recipe.language = field_text(record, recipe_field::language);
    return recipe;
}

bool has_recipe_fields(RecordView record)
{
    for (std::string_view name : all_fields) {
        if (record.has(name))
            return true;
    }
    return false;
}

// The lines are trimmed slices of the view record.value gives, not copies.
std::vector<std::string_view> field_lines(RecordView record, std::string_view field)
{
    std::vector<std::string_view> lines;
    for_each_line(record, field, [&lines](std::string_view line) {
        line = trimmed(line);
        if (!line.empty())
            lines.push_back(line);
    });
    return lines;
}
