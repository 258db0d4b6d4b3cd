#include "MealMasterReader.h"

#include "dos_code_page.h"
#include "eight_bytes.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace {

// Longer lines are cut here; no MealMaster line comes near it.
constexpr std::size_t longest_line = (1 << 16) - 1;

// Columns of an ingredient, counted from the start of its column.
constexpr std::size_t amount_width = 7;
constexpr std::size_t unit_start = 8;
constexpr std::size_t unit_end = 10;
constexpr std::size_t text_start = 11;
// Where the right column of a two-column line starts.
constexpr std::size_t right_column = 41;
// The high bit of every byte of eight that is not printable ASCII (0x20 to
// 0x7E). A byte that is not may mark a byte after it too, never the other
// way round, so a marked byte is looked at again.
std::uint64_t unprintable(std::uint64_t eight)
{
    const std::uint64_t from_delete = ((eight + 0x0101010101010101ull) | eight) & high_bits;
    return control_bytes(eight) | from_delete;
}

// Room made for the ingredients of a group, so most groups never grow.
constexpr std::size_t expected_group = 16;

bool starts_with(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

std::string_view trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

bool is_separator(std::string_view line)
{
    return starts_with(line, "MMMMM") || starts_with(line, "-----");
}

bool is_header(std::string_view line)
{
    return is_separator(line) && line.find("Meal-Master") != std::string_view::npos;
}

bool is_end(std::string_view line)
{
    const std::string_view text = trimmed(line);
    return text == "MMMMM" || text == "-----";
}

// "MMMMM-----FOR THE SAUCE-----" gives "FOR THE SAUCE".
std::string_view heading_name(std::string_view line)
{
    // Byte by byte: a search for either of two bytes costs a call per byte.
    const auto is_rule = [](char c) { return c == '-' || c == ' '; };
    std::string_view name = line.substr(5);
    while (!name.empty() && is_rule(name.front()))
        name.remove_prefix(1);
    while (!name.empty() && is_rule(name.back()))
        name.remove_suffix(1);
    return name;
}

bool is_letter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// A header line such as "  Title: Apple Pie" or "Contributor: Ann": one to
// four words of letters (and "-", "/", ".", "'") before a colon. False for
// any other line.
bool labelled_line(std::string_view line, std::string_view& label, std::string_view& value)
{
    constexpr std::size_t longest_label = 32;
    const std::string_view text = trimmed(line);
    const std::size_t colon = text.find(':');
    if (colon == std::string_view::npos || colon > longest_label)
        return false;
    label = trimmed(text.substr(0, colon));
    if (label.empty() || !is_letter(label[0]))
        return false;
    unsigned words = 1;
    for (const char c : label) {
        if (c == ' ')
            ++words;
        else if (!is_letter(c) && c != '-' && c != '/' && c != '.' && c != '\'')
            return false;
    }
    value = trimmed(text.substr(colon + 1));
    return words <= 4;
}

bool same_label(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return (x | 0x20) == (y | 0x20);
           });
}

// The header lines that other programs write as well, and where they go.
const struct {
    std::string_view label;
    zstring Recipe::*field;
} header_fields[] = {
    {"Title", &Recipe::title},          {"Categories", &Recipe::categories}, {"Category", &Recipe::categories},
    {"Yield", &Recipe::yield},          {"Servings", &Recipe::servings},     {"Serves", &Recipe::servings},
    {"Source", &Recipe::source},        {"Author", &Recipe::author},         {"Contributor", &Recipe::author},
    {"Recipe By", &Recipe::author},     {"Posted By", &Recipe::author},      {"Tags", &Recipe::keywords},
    {"Keywords", &Recipe::keywords},    {"Cuisine", &Recipe::cuisine},       {"Prep Time", &Recipe::prep_time},
    {"Preparation Time", &Recipe::prep_time}, {"Cook Time", &Recipe::cook_time}, {"Cooking Time", &Recipe::cook_time},
    {"Total Time", &Recipe::total_time},
};

// Appends a value to a header field; a field given twice keeps both.
void add_value(zstring& field, std::string_view value)
{
    if (value.empty())
        return;
    if (!field.empty())
        field += ", ";
    field += zstring(std::string(value));
}

// Every text of a recipe read in the DOS code page, as UTF-8.
void from_dos_code_page(Recipe& recipe)
{
    const auto convert = [](zstring& text) {
        if (!text.empty())
            text = zstring(dos_to_utf8(text.str()));
    };
    for (zstring* text : {&recipe.title, &recipe.yield, &recipe.servings, &recipe.prep_time, &recipe.cook_time,
                          &recipe.total_time, &recipe.description, &recipe.categories, &recipe.cuisine,
                          &recipe.keywords, &recipe.author, &recipe.source})
        convert(*text);
    for (Recipe::Group& group : recipe.ingredients) {
        convert(group.heading);
        for (Ingredient& line : group.lines) {
            convert(line.amount);
            convert(line.unit);
            convert(line.text);
        }
    }
    for (Recipe::Section& section : recipe.directions) {
        convert(section.heading);
        for (zstring& paragraph : section.paragraphs)
            convert(paragraph);
    }
}

bool is_blank(std::string_view text)
{
    return text.find_first_not_of(' ') == std::string_view::npos;
}

enum class Part { Blank, Item, Continuation, Other };

// Reads one ingredient column: the amount in its first 7 characters, the
// unit in the 2 after a space, the text after one more space. A
// continuation is its text after the "-".
Part read_ingredient(std::string_view column, MealMasterReader::Entry& entry)
{
    if (is_blank(column))
        return Part::Blank;
    const std::string_view amount = column.substr(0, amount_width);
    for (const char c : amount)
        if (c != ' ' && c != '.' && c != '/' && c != '-' && (c < '0' || c > '9'))
            return Part::Other;
    if (column.size() > amount_width && column[amount_width] != ' ')
        return Part::Other;
    const std::string_view unit = column.size() > unit_start ? column.substr(unit_start, unit_end - unit_start)
                                                             : std::string_view();
    for (const char c : unit)
        if (c != ' ' && !is_letter(c))
            return Part::Other;
    if (column.size() > unit_end && column[unit_end] != ' ')
        return Part::Other;
    const std::string_view text = column.size() > text_start ? trimmed(column.substr(text_start))
                                                             : std::string_view();
    entry.continuation = is_blank(amount) && is_blank(unit) && starts_with(text, "-");
    entry.amount.assign(trimmed(amount));
    entry.unit.assign(trimmed(unit));
    entry.text.assign(entry.continuation ? trimmed(text.substr(1)) : text);
    // Text that ran into the right column keeps one space per gap.
    entry.text.erase(std::unique(entry.text.begin(), entry.text.end(),
                                 [](char a, char b) { return a == ' ' && b == ' '; }),
                     entry.text.end());
    return entry.continuation ? Part::Continuation : Part::Item;
}

// A continuation extends the ingredient before it; any other entry that
// holds something is an ingredient of its own.
void add_entry(std::vector<Ingredient>& lines, MealMasterReader::Entry&& entry)
{
    if (entry.continuation && !lines.empty()) {
        if (entry.text.empty())
            return;
        zstring& text = lines.back().text;
        if (!text.empty())
            text += " ";
        text += zstring(std::move(entry.text));
    } else if (!entry.amount.empty() || !entry.unit.empty() || !entry.text.empty()) {
        lines.emplace_back(zstring(std::move(entry.amount)), zstring(std::move(entry.unit)),
                           zstring(std::move(entry.text)));
    }
}

}  // namespace

MealMasterReader::MealMasterReader()
    : lines_(longest_line)
{
}

bool MealMasterReader::open(const File& input, zstring& message)
{
    first_line_ = true;
    pending_header_ = false;
    state_ = State::Outside;
    return lines_.open(input, size_, message);
}

std::int64_t MealMasterReader::bytes_read()
{
    return std::min(lines_.position(), size_);
}

bool MealMasterReader::read_line()
{
    std::string_view line;
    if (!lines_.next(line))
        return false;
    if (first_line_ && starts_with(line, "\xEF\xBB\xBF"))
        line.remove_prefix(3);
    first_line_ = false;
    // Tabs and other control bytes read as spaces; a zero byte would end
    // the text. Most lines hold none of them, nor bytes beyond ASCII, and
    // are read where they stand.
    line_ = line;
    bool beyond_ascii = false;
    for (std::size_t at = 0; at < line.size(); at += 8) {
        for (std::uint64_t marked = marks_within(unprintable(eight_bytes_at(line, at, ' ')), line, at); marked != 0;
             marked &= marked - 1) {
            const std::size_t byte_at = at + first_marked(marked);
            const auto byte = static_cast<unsigned char>(line[byte_at]);
            if (byte < 0x20 || byte == 0x7F) {
                if (line_.data() != changed_line_.data()) {
                    changed_line_.assign(line.data(), line.size());
                    line_ = changed_line_;
                }
                changed_line_[byte_at] = ' ';
            }
            beyond_ascii = beyond_ascii || byte >= 0x80;
        }
    }
    if (beyond_ascii)
        signs_.add(line_);
    return true;
}

bool MealMasterReader::next_recipe(Recipe& recipe)
{
    if (pending_header_) {
        pending_header_ = false;
        start_recipe();
    }
    while (read_line()) {
        if (is_header(line_)) {
            if (state_ != State::Outside && finish_recipe(recipe)) {
                pending_header_ = true;
                return true;
            }
            start_recipe();
        } else if (state_ == State::Outside) {
            continue;
        } else if (is_end(line_)) {
            if (finish_recipe(recipe))
                return true;
        } else if (state_ == State::Header) {
            take_header_line();
        } else if (state_ == State::Ingredients) {
            take_ingredient_line();
        } else {
            take_direction_line();
        }
    }
    // A recipe cut off by the end of the file keeps what it holds.
    return state_ != State::Outside && finish_recipe(recipe);
}

void MealMasterReader::start_recipe()
{
    recipe_ = Recipe();
    group_heading_.clear();
    left_.clear();
    right_.clear();
    paragraph_.clear();
    signs_.clear();
    state_ = State::Header;
}

bool MealMasterReader::finish_recipe(Recipe& recipe)
{
    finish_group();
    finish_paragraph();
    state_ = State::Outside;
    if (recipe_.title.empty() && recipe_.ingredients.empty() && recipe_.directions.empty())
        return false;
    if (signs_.is_dos())
        from_dos_code_page(recipe_);
    recipe = std::move(recipe_);
    return true;
}

void MealMasterReader::take_header_line()
{
    if (is_blank(line_))
        return;
    std::string_view label, value;
    const bool labelled = labelled_line(line_, label, value);
    if (labelled) {
        for (const auto& known : header_fields) {
            if (!same_label(label, known.label))
                continue;
            if (known.field != &Recipe::categories || value != "None")
                add_value(recipe_.*known.field, value);
            return;
        }
    }
    Entry ignored;
    const Part part = read_ingredient(line_, ignored);
    if (labelled && !value.empty() && part != Part::Item && part != Part::Continuation) {
        // Another program's header line stays a line of its own.
        if (!recipe_.description.empty())
            recipe_.description += "\n";
        recipe_.description += zstring(std::string(trimmed(line_)));
        return;
    }
    state_ = State::Ingredients;
    take_ingredient_line();
}

void MealMasterReader::take_ingredient_line()
{
    if (is_blank(line_))
        return;
    if (is_separator(line_)) {
        finish_group();
        group_heading_ = zstring(std::string(heading_name(line_)));
        return;
    }
    const std::string_view line = line_;
    Entry left, right;
    if (line.size() > right_column && line[right_column - 2] == ' ' && line[right_column - 1] == ' ') {
        const Part left_part = read_ingredient(line.substr(0, right_column), left);
        const Part right_part = read_ingredient(line.substr(right_column), right);
        if (left_part != Part::Other && (right_part == Part::Item || right_part == Part::Continuation)) {
            if (left_part != Part::Blank)
                add_entry(left_, std::move(left));
            right_.push_back(std::move(right));
            return;
        }
    }
    const Part part = read_ingredient(line, left);
    if (part == Part::Item || part == Part::Continuation) {
        add_entry(left_, std::move(left));
        return;
    }
    finish_group();
    state_ = State::Directions;
    take_direction_line();
}

void MealMasterReader::take_direction_line()
{
    if (is_blank(line_)) {
        finish_paragraph();
    } else if (is_separator(line_)) {
        finish_paragraph();
        const std::string_view name = heading_name(line_);
        if (!name.empty())
            recipe_.directions.push_back({zstring(std::string(name)), {}, false});
    } else {
        const std::string_view text = trimmed(line_);
        if (!paragraph_.empty())
            paragraph_ += ' ';
        paragraph_ += text;
        // A colon at the end of a line forces a line break there.
        if (text.back() == ':')
            finish_paragraph();
    }
}

void MealMasterReader::finish_group()
{
    if (left_.empty() && right_.empty() && group_heading_.empty())
        return;
    Recipe::Group group{group_heading_, std::move(left_)};
    for (Entry& entry : right_)
        add_entry(group.lines, std::move(entry));
    recipe_.ingredients.push_back(std::move(group));
    group_heading_.clear();
    left_ = std::vector<Ingredient>();
    left_.reserve(expected_group);
    right_.clear();
}

void MealMasterReader::finish_paragraph()
{
    if (paragraph_.empty())
        return;
    if (recipe_.directions.empty())
        recipe_.directions.emplace_back();
    recipe_.directions.back().paragraphs.push_back(zstring(paragraph_));
    paragraph_.clear();
}
