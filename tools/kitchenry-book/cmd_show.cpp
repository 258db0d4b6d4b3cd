#include "Amount.h"
#include "RecipeView.h"
#include "Servings.h"
#include "book_file.h"
#include "commands.h"
#include "text_encoding.h"

#include <cstdio>
#include <string>

namespace {

// The amount of the option's value, as cooks write it ("6", "1 1/2",
// "0.5"); false unless it is one number above 0.
bool read_number(const std::string& text, double& value)
{
    Quantity quantity;
    if (read_amount(text, quantity) != text.size() || text.empty() || quantity.low != quantity.high ||
        !(quantity.low > 0))
        return false;
    value = quantity.low;
    return true;
}

// Each line in UTF-8 as the window shows it, whichever encoding the book
// keeps its text in.
void add_line(std::string& out, const std::string& line)
{
    std::string converted;
    out += shown_utf8(line, converted);
    out += '\n';
}

// A heading stands on a line of its own and ends in ":".
void add_heading(std::string& out, const zstring& heading)
{
    if (heading.empty())
        return;
    const std::string& text = heading.str();
    add_line(out, text.back() == ':' ? text : text + ':');
}

// The recipe as plain text: title, yield, the scale, the ingredients one a
// line as AMOUNT UNIT TEXT, then the directions; a blank line parts them.
std::string plain_text(const Recipe& recipe, double scale, const std::string& note)
{
    std::string out;
    add_line(out, recipe.title.str());
    const zstring& yield = recipe.servings.empty() ? recipe.yield : recipe.servings;
    if (!yield.empty()) {
        const char first = yield.str().front();
        const bool says_what = (first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z');
        add_line(out, says_what ? yield.str() : "Yield: " + yield.str());
    }
    if (!note.empty())
        add_line(out, note);
    if (!recipe.ingredients.empty())
        out += '\n';
    for (const Recipe::Group& group : recipe.ingredients) {
        add_heading(out, group.heading);
        for (const Ingredient& ingredient : group.lines)
            add_line(out, Ingredient(zstring(scaled_amount(ingredient.amount.str(), scale)), ingredient.unit,
                                     ingredient.text)
                              .line()
                              .str());
    }
    for (const Recipe::Section& section : recipe.directions) {
        out += '\n';
        add_heading(out, section.heading);
        unsigned number = 0;
        for (const zstring& paragraph : section.paragraphs)
            add_line(out, (section.numbered ? std::to_string(++number) + ". " : std::string()) + paragraph.str());
    }
    return out;
}

}  // namespace

// kitchenry-book show BOOK N [--servings S | --scale F]
int run_show(const Arguments& args)
{
    Arguments names;
    std::string servings;
    std::string scale_text;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if ((args[i] == "--servings" || args[i] == "--scale") && i + 1 < args.size())
            (args[i] == "--servings" ? servings : scale_text) = args[i + 1], ++i;
        else
            names.push_back(args[i]);
    }
    unsigned position = 0;
    if (names.size() != 2 || !record_number(names[1], position) || (!servings.empty() && !scale_text.empty()))
        return usage_error();
    double wanted = 1;
    const std::string& asked = servings.empty() ? scale_text : servings;
    if (!asked.empty() && !read_number(asked, wanted))
        return complain(asked, "is no number above 0 (such as 6, 1 1/2 or 0.5).");

    UserSafeFile book;
    if (!load_book(names[0], book) || !has_record(names[0], book, position))
        return 1;
    const RecordView record = book.record(position);
    const RecipeScaling scaling = ScalingOf(record);
    double scale = 1;
    if (!asked.empty()) {
        const std::string recipe = "recipe " + names[1];
        if (!scaling.scalable)
            return complain(names[0], (recipe + " has no ingredient amounts to scale.").c_str());
        if (!servings.empty() && scaling.yield <= 0)
            return complain(names[0], (recipe + " gives no yield to scale from; --scale scales it.").c_str());
        scale = servings.empty() ? wanted : wanted / scaling.yield;
    }
    const std::string text = plain_text(RecordRecipe(record), scale, scale != 1 ? scale_note(scale, scaling.yield)
                                                                               : std::string());
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
}
