/*
 * Splits an ingredient line into amount, unit and text. read_amount finds the leading amount,
 * unit_length checks the word after it against a fixed list of lowercase unit spellings, and the
 * rest becomes the text. A line with no amount, or with a non-unit word glued to its number, keeps
 * all its trimmed words as text. line() joins the non-empty parts with single spaces, so "250g
 * butter" comes back as "250 g butter".
 */
#include "Ingredient.h"

#include "Amount.h"

#include <algorithm>
#include <string>

namespace {

// Units as recipes write them, in small letters: MealMaster's two-letter
// codes, English, metric, and the German spoons.
constexpr std::string_view units[] = {
    // MealMaster
    "x", "sm", "md", "lg", "cn", "pk", "pn", "dr", "ds", "ct", "bn", "sl", "ea", "t", "ts", "tb", "fl", "c", "pt",
    "qt", "ga", "oz", "lb", "ml", "cb", "cl", "dl", "l", "mg", "cg", "dg", "g", "kg",
    // English
    "cup", "cups", "tsp", "tsps", "teaspoon", "teaspoons", "tbsp", "tbsps", "tbs", "tbl", "tablespoon",
    "tablespoons", "ounce", "ounces", "lbs", "pound", "pounds", "pint", "pints", "quart", "quarts", "gallon",
    "gallons", "pinch", "pinches", "dash", "dashes", "can", "cans", "package", "packages", "pkg", "pkgs", "stick",
    "sticks", "slice", "slices", "clove", "cloves", "bunch", "bunches", "sprig", "sprigs", "jar", "jars", "head",
    "heads", "piece", "pieces", "handful", "handfuls",
    // Metric
    "gr", "gram", "grams", "gramme", "grammes", "kilogram", "kilograms", "milliliter", "milliliters",
    "millilitre", "millilitres", "liter", "liters", "litre", "litres",
    // German
    "el", "tl", "msp", "prise", "bund", "pck",
};

std::string lower_ascii(std::string_view word)
{
    std::string lower(word);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
    return lower;
}

bool is_space(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && is_space(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && is_space(text.back()))
        text.remove_suffix(1);
    return text;
}

// The word at the start of the text, up to a space; a unit may end with a
// dot ("tbsp.") or with "fl oz" be two words.
std::size_t unit_length(std::string_view text)
{
    // Six bytes are enough for the longest two-word form, "fl. oz", so only that prefix is
    // lowered.
    const std::string lower = lower_ascii(text.substr(0, 6));
    for (std::string_view two_words : {std::string_view("fl oz"), std::string_view("fl. oz")}) {
        if (lower.compare(0, two_words.size(), two_words) == 0) {
            std::size_t length = two_words.size();
            if (text.substr(length, 1) == ".")
                ++length;
            // The two-word unit counts only when a space or the end follows it; otherwise "fl ozs"
            // falls through and "fl" is read alone.
            if (length == text.size() || is_space(text[length]))
                return length;
        }
    }
    // find_first_of gives npos when no space follows, and min turns that into the whole length.
    const std::size_t end = std::min(text.find_first_of(" \t"), text.size());
    std::string_view word = text.substr(0, end);
    if (!word.empty() && word.back() == '.')
        word.remove_suffix(1);
    // The returned length includes a trailing dot, so the dot of "tbsp." stays out of the text.
    return is_unit(word) ? end : 0;
}

}  // namespace

bool is_unit(std::string_view word)
{
    // No listed unit is this long, so the lowered copy is never made for long words.
    if (word.empty() || word.size() > 12)
        return false;
    const std::string lower = lower_ascii(word);
    // The match is exact on the lowered word, so a plural or spelling counts only when it is
    // listed.
    return std::find(std::begin(units), std::end(units), lower) != std::end(units);
}

Ingredient::Ingredient(zstring amount, zstring unit, zstring text)
    : amount(std::move(amount)), unit(std::move(unit)), text(std::move(text))
{
}

Ingredient::Ingredient(const char* line) : Ingredient(zstring(line)) {}

Ingredient::Ingredient(const zstring& line)
{
    const std::string_view whole = trimmed(line.str());
    Quantity quantity;
    const std::size_t amount_end = read_amount(whole, quantity);
    // With no amount, the whole line is text and amount and unit stay empty.
    if (amount_end == 0) {
        text = zstring(std::string(whole));
        return;
    }
    std::string_view rest = whole.substr(amount_end);
    // This is checked before trimming, which would hide the gap; "2x3 cm" reads "2" followed by
    // "x3", which is not a unit, so the line stays whole.
    const bool glued = !rest.empty() && !is_space(rest.front());
    rest = trimmed(rest);
    const std::size_t unit_end = unit_length(rest);
    // A word glued to the number counts only as a unit ("250g", not "2x3").
    if (glued && unit_end == 0) {
        text = zstring(std::string(whole));
        return;
    }
    amount = zstring(std::string(trimmed(whole.substr(0, amount_end))));
    // "1 c" alone, or a unit and then the text.
    unit = zstring(std::string(rest.substr(0, unit_end)));
    text = zstring(std::string(trimmed(rest.substr(unit_end))));
}

zstring Ingredient::line() const
{
    std::string joined;
    for (const zstring* part : {&amount, &unit, &text}) {
        if (part->empty())
            continue;
        // A space goes only between parts, so an empty amount or unit leaves no leading or double
        // space.
        if (!joined.empty())
            joined += ' ';
        joined += part->str();
    }
    return zstring(std::move(joined));
}
