/*
 * Builds a recipe export text file recipe by recipe from one seeded word sequence, with CRLF line
 * ends. Each recipe's lines go into a buffer that goes to an atomic file whenever it reaches the
 * write threshold. Every recipe draws from the same generator in turn, so adding, removing or
 * reordering any draw changes all later bytes.
 */
#include "synthetic_mealmaster.h"

#include "file.h"
#include "synthetic_page.h"
#include "synthetic_words.h"

#include <algorithm>
#include <iterator>

namespace {

// Flush threshold of 1 MiB, so the buffer peaks near 1 MiB plus one recipe.
constexpr std::size_t write_piece = 1 << 20;

const char* const units[] = {"c ", "ts", "tb", "g ", "lb", "oz", "  ", "pn", "ml"};

void add_line(std::string& out, const std::string& line)
{
    out += line;
    out += "\r\n";
}

// One ingredient in its columns, its text at most 28 characters.
std::string ingredient(SyntheticWords& words)
{
    const std::string amount = recipe_amounts[words.number(std::size(recipe_amounts))];
    std::string text = std::string(words.next()) + ", " + words.next();
    // Capping the text at 28 gives a line of at most 39 characters: 7 for the right-aligned
    // amount, a space, 2 for the unit, a space, then the text.
    text.resize(std::min<std::size_t>(text.size(), 28));
    return std::string(7 - amount.size(), ' ') + amount + " " + units[words.number(std::size(units))] + " " + text;
}

std::string continuation(SyntheticWords& words)
{
    // Eleven spaces put the dash where an ingredient's text starts (7 + 1 + 2 + 1).
    return std::string(11, ' ') + "-" + words.next() + " and " + words.next();
}

void add_ingredients(std::string& out, unsigned index, SyntheticWords& words)
{
    // Odd recipes carry a second ingredient on each row, and rows 3 and 7 start with a
    // continuation line.
    const bool two_columns = index % 2 == 1;
    for (unsigned row = 0; row < 8; ++row) {
        std::string line = row % 4 == 3 ? continuation(words) : ingredient(words);
        // The min keeps the subtraction from wrapping for a continuation line longer than 39,
        // which still gets 2 spaces; a 39-character ingredient line also gets 2, placing the
        // second column at 41.
        if (two_columns)
            line = line + std::string(41 - std::min<std::size_t>(line.size(), 39), ' ') + ingredient(words);
        add_line(out, line);
    }
    add_line(out, "MMMMM-----------------------FOR THE SAUCE---------------------------");
    for (unsigned row = 0; row < 4; ++row)
        add_line(out, ingredient(words));
}

void add_directions(std::string& out, SyntheticWords& words)
{
    for (unsigned paragraph = 0; paragraph < 6; ++paragraph) {
        add_line(out, "");
        for (unsigned row = 0; row < 3; ++row) {
            std::string line = " ";
            // Whole words are added until the line reaches at least 64 characters, so lines end
            // just past 64. The third line of each paragraph gets a period.
            while (line.size() < 64) {
                line += ' ';
                line += words.next();
            }
            add_line(out, line + (row == 2 ? "." : ""));
        }
    }
    add_line(out, "");
}

void add_recipe(std::string& out, unsigned index, SyntheticWords& words)
{
    // Every tenth recipe, starting at 0, gets a mail header first. Recipe 20 gives "part 2".
    if (index % 10 == 0) {
        add_line(out, "From: list@recipes.example");
        add_line(out, "Subject: Recipes, part " + std::to_string(index / 10));
        add_line(out, "");
    }
    // Odd and even recipes use two header styles, and the end marker below matches each one.
    add_line(out, index % 2 ? "---------- Recipe via Meal-Master (tm) v8.02" : "MMMMM----- Recipe via Meal-Master (tm) v8.05");
    add_line(out, " ");
    add_line(out, "      Title: Recipe " + std::to_string(index) + " " + words.next() + " " + words.next());
    add_line(out, std::string(" Categories: ") + words.next() + ", " + words.next());
    add_line(out, "      Yield: " + std::to_string(2 + index % 6) + " servings");
    add_line(out, " ");
    add_ingredients(out, index, words);
    add_directions(out, words);
    add_line(out, index % 2 ? "-----" : "MMMMM");
    add_line(out, "");
}

}  // namespace

bool write_synthetic_mealmaster(const std::string& path, unsigned count)
{
    // Fixed seed and Windows-1252 word list.
    SyntheticWords words(windows1252_recipe_words, 19980314);
    AtomicFile file(path.c_str());
    std::string piece;
    for (unsigned i = 0; i < count; ++i) {
        add_recipe(piece, i, words);
        if (piece.size() >= write_piece) {
            file.write(piece.data(), piece.size());
            piece.clear();
        }
    }
    // Writes the remainder, which may be empty; commit decides the result.
    file.write(piece.data(), piece.size());
    return file.commit();
}

std::string synthetic_mealmaster_path(const std::string& book)
{
    return beside_book(book, "synthetic_recipes.mmf");
}
