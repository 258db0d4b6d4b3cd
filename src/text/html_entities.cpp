/*
 * Maps the text between "&" and ";" to the character it names. Named entities come from a table
 * built once from two arrays: the Latin-1 names, whose position gives their code, and a list of
 * other names with explicit codes. Names that start with "#" are read as decimal or hex numbers
 * instead, and only codes that are characters are passed through. Unknown names and malformed
 * numbers give 0.
 */
#include "html_entities.h"

#include <cstdint>
#include <unordered_map>

namespace {

// The names of the Latin-1 characters 0xA0..0xFF, in order.
const char* const latin1_names[] = {
    "nbsp",   "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",   "uml",    "copy",   "ordf",
    "laquo",  "not",    "shy",    "reg",    "macr",   "deg",    "plusmn", "sup2",   "sup3",   "acute",  "micro",
    "para",   "middot", "cedil",  "sup1",   "ordm",   "raquo",  "frac14", "frac12", "frac34", "iquest", "Agrave",
    "Aacute", "Acirc",  "Atilde", "Auml",   "Aring",  "AElig",  "Ccedil", "Egrave", "Eacute", "Ecirc",  "Euml",
    "Igrave", "Iacute", "Icirc",  "Iuml",   "ETH",    "Ntilde", "Ograve", "Oacute", "Ocirc",  "Otilde", "Ouml",
    "times",  "Oslash", "Ugrave", "Uacute", "Ucirc",  "Uuml",   "Yacute", "THORN",  "szlig",  "agrave", "aacute",
    "acirc",  "atilde", "auml",   "aring",  "aelig",  "ccedil", "egrave", "eacute", "ecirc",  "euml",   "igrave",
    "iacute", "icirc",  "iuml",   "eth",    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide",
    "oslash", "ugrave", "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml",
};
// Keeps the array at exactly 96 names, so the index code - 0xA0 in entity_table stays in bounds
// for every code from 0xA0 to 0xFF.
static_assert(sizeof latin1_names / sizeof latin1_names[0] == 0x100 - 0xA0, "one name per Latin-1 character");

// Lookup is by exact name, so letter case tells pairs such as "OElig" and "oelig" apart.
const struct {
    const char* name;
    char32_t code;
} other_entities[] = {
    {"amp", '&'},         {"lt", '<'},          {"gt", '>'},          {"quot", '"'},        {"apos", '\''},
    {"OElig", 0x152},     {"oelig", 0x153},     {"Scaron", 0x160},    {"scaron", 0x161},    {"Yuml", 0x178},
    {"fnof", 0x192},      {"circ", 0x2C6},      {"tilde", 0x2DC},     {"ensp", 0x2002},     {"emsp", 0x2003},
    {"thinsp", 0x2009},   {"zwnj", 0x200C},     {"zwj", 0x200D},      {"lrm", 0x200E},      {"rlm", 0x200F},
    {"ndash", 0x2013},    {"mdash", 0x2014},    {"lsquo", 0x2018},    {"rsquo", 0x2019},    {"sbquo", 0x201A},
    {"ldquo", 0x201C},    {"rdquo", 0x201D},    {"bdquo", 0x201E},    {"dagger", 0x2020},   {"Dagger", 0x2021},
    {"bull", 0x2022},     {"hellip", 0x2026},   {"permil", 0x2030},   {"prime", 0x2032},    {"Prime", 0x2033},
    {"lsaquo", 0x2039},   {"rsaquo", 0x203A},   {"frasl", 0x2044},    {"euro", 0x20AC},     {"trade", 0x2122},
    {"minus", 0x2212},    {"frac13", 0x2153},   {"frac23", 0x2154},   {"frac15", 0x2155},   {"frac25", 0x2156},
    {"frac35", 0x2157},   {"frac45", 0x2158},   {"frac16", 0x2159},   {"frac56", 0x215A},   {"frac18", 0x215B},
    {"frac38", 0x215C},   {"frac58", 0x215D},   {"frac78", 0x215E},
};

// The keys are views into string literals, which live as long as the program, so they never
// dangle.
const std::unordered_map<std::string_view, char32_t>& entity_table()
{
    // A function-local static is built on the first call only, and its initialisation is
    // thread-safe.
    static const std::unordered_map<std::string_view, char32_t> table = [] {
        std::unordered_map<std::string_view, char32_t> names;
        for (char32_t code = 0xA0; code <= 0xFF; ++code)
            names.emplace(latin1_names[code - 0xA0], code);
        // emplace keeps the first entry for a name, so a name found in both arrays would keep its
        // Latin-1 code.
        for (const auto& entity : other_entities)
            names.emplace(entity.name, entity.code);
        return names;
    }();
    return table;
}

// "233" or "xE9" as a number; false when it holds anything else or exceeds
// the last character by far.
bool reference_number(std::string_view digits, char32_t& code)
{
    const bool hex = !digits.empty() && (digits[0] == 'x' || digits[0] == 'X');
    if (hex)
        digits.remove_prefix(1);
    // Rejects "#" and "#x" alike, since neither leaves any digits.
    if (digits.empty())
        return false;
    std::uint32_t value = 0;
    for (const char c : digits) {
        unsigned digit;
        if (c >= '0' && c <= '9')
            digit = static_cast<unsigned>(c - '0');
        else if (hex && c >= 'a' && c <= 'f')
            digit = static_cast<unsigned>(c - 'a' + 10);
        else if (hex && c >= 'A' && c <= 'F')
            digit = static_cast<unsigned>(c - 'A' + 10);
        else
            return false;
        // Once past 0x10FFFF the value is pinned at 0x110000. The largest next step is then
        // 0x110000 * 16 + 15 = 17825807, so a long run of digits can never wrap the 32-bit value
        // back into range.
        value = value * (hex ? 16 : 10) + digit;
        if (value > 0x10FFFF)
            value = 0x110000;  // stays past the last character
    }
    code = value;
    return true;
}

}  // namespace

char32_t html_entity_code(std::string_view name)
{
    // "#233" and "#xE9" both give 233 (U+00E9). "#" and "#12a" give 0.
    if (!name.empty() && name[0] == '#') {
        char32_t code = 0;
        if (!reference_number(name.substr(1), code))
            return 0;
        // A code that is no character stands for the replacement character.
        if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return 0xFFFD;
        return code;
    }
    // No entry in either table has code 0, so 0 can only mean that the name was not found.
    const auto found = entity_table().find(name);
    return found == entity_table().end() ? 0 : found->second;
}
