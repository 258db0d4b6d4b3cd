#include "MealMasterReader.h"

#include "RecipePage.h"

#include <algorithm>
#include <limits>
#include <string_view>

namespace {

// Longer lines are cut here; no MealMaster line comes near it.
constexpr std::size_t longest_line = 1 << 16;

// Columns of an ingredient, counted from the start of its column.
constexpr std::size_t amount_width = 7;
constexpr std::size_t unit_start = 8;
constexpr std::size_t unit_end = 10;
constexpr std::size_t text_start = 11;
// Where the right column of a two-column line starts.
constexpr std::size_t right_column = 41;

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
    std::string_view name = line.substr(5);
    const std::size_t first = name.find_first_not_of("- ");
    if (first == std::string_view::npos)
        return {};
    return name.substr(first, name.find_last_not_of("- ") - first + 1);
}

// The value of a header line such as "  Title: Apple Pie", or false when the
// line is not that field.
bool header_field(std::string_view line, std::string_view name, std::string_view& value)
{
    const std::string_view text = trimmed(line);
    if (!starts_with(text, name))
        return false;
    value = trimmed(text.substr(name.size()));
    return true;
}

bool is_blank(std::string_view text)
{
    return text.find_first_not_of(' ') == std::string_view::npos;
}

enum class Part { Blank, Item, Continuation, Other };

// Reads one ingredient column: the amount in its first 7 characters, the
// unit in the 2 after a space, the text after one more space. Amount, unit
// and text are joined by single spaces; a continuation is its text after
// the "-".
Part read_ingredient(std::string_view column, std::string& text)
{
    if (is_blank(column))
        return Part::Blank;
    const std::string_view amount = column.substr(0, amount_width);
    if (amount.find_first_not_of(" 0123456789./-") != std::string_view::npos)
        return Part::Other;
    if (column.size() > amount_width && column[amount_width] != ' ')
        return Part::Other;
    const std::string_view unit = column.size() > unit_start ? column.substr(unit_start, unit_end - unit_start)
                                                             : std::string_view();
    for (const char c : unit)
        if (c != ' ' && !((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')))
            return Part::Other;
    if (column.size() > unit_end && column[unit_end] != ' ')
        return Part::Other;
    const std::string_view name = column.size() > text_start ? trimmed(column.substr(text_start))
                                                             : std::string_view();
    if (is_blank(amount) && is_blank(unit) && starts_with(name, "-")) {
        text = trimmed(name.substr(1));
        return Part::Continuation;
    }
    text.clear();
    for (const std::string_view piece : {trimmed(amount), trimmed(unit), name}) {
        if (piece.empty())
            continue;
        if (!text.empty())
            text += ' ';
        text += piece;
    }
    // Text that ran into the right column keeps one space per gap.
    text.erase(std::unique(text.begin(), text.end(), [](char a, char b) { return a == ' ' && b == ' '; }),
               text.end());
    return Part::Item;
}

}  // namespace

MealMasterReader::MealMasterReader()
    : line_buffer_(longest_line)
{
}

bool MealMasterReader::open(const File& input, zstring& message)
{
    first_line_ = true;
    pending_header_ = false;
    state_ = State::Outside;
    return open_source_file(input, in_, size_, message);
}

std::int64_t MealMasterReader::bytes_read()
{
    if (!in_.good())
        return size_;
    const std::streamoff position = in_.tellg();
    return position < 0 ? size_ : position;
}

bool MealMasterReader::read_line()
{
    in_.getline(line_buffer_.data(), static_cast<std::streamsize>(line_buffer_.size()));
    const std::streamsize count = in_.gcount();
    if (count == 0 && in_.fail())
        return false;
    std::size_t length = static_cast<std::size_t>(count);
    if (!in_.fail() && !in_.eof()) {
        --length;  // the line feed
    } else if (in_.fail() && !in_.eof()) {
        // Too long: the rest of the line is dropped.
        in_.clear();
        in_.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
    }
    line_.assign(line_buffer_.data(), length);
    if (!line_.empty() && line_.back() == '\r')
        line_.pop_back();
    if (first_line_ && starts_with(line_, "\xEF\xBB\xBF"))
        line_.erase(0, 3);
    first_line_ = false;
    // Tabs and other control bytes read as spaces; a zero byte would end
    // the text.
    for (char& c : line_)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = ' ';
    return true;
}

bool MealMasterReader::next(NameTaggedRecord& record)
{
    Recipe recipe;
    if (!next_recipe(recipe))
        return false;
    set_recipe_record(recipe, record);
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
    state_ = State::Header;
}

bool MealMasterReader::finish_recipe(Recipe& recipe)
{
    finish_group();
    finish_paragraph();
    state_ = State::Outside;
    if (recipe_.title.empty() && recipe_.ingredients.empty() && recipe_.directions.empty())
        return false;
    recipe = std::move(recipe_);
    return true;
}

void MealMasterReader::take_header_line()
{
    std::string_view value;
    if (is_blank(line_))
        return;
    if (header_field(line_, "Title:", value)) {
        recipe_.title = zstring(std::string(value));
    } else if (header_field(line_, "Categories:", value)) {
        if (value != "None")
            recipe_.categories = zstring(std::string(value));
    } else if (header_field(line_, "Yield:", value) || header_field(line_, "Servings:", value)) {
        recipe_.yield = zstring(std::string(value));
    } else {
        state_ = State::Ingredients;
        take_ingredient_line();
    }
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
    const std::string_view line(line_);
    std::string left, right;
    if (line.size() > right_column && line[right_column - 2] == ' ' && line[right_column - 1] == ' ') {
        const Part left_part = read_ingredient(line.substr(0, right_column), left);
        const Part right_part = read_ingredient(line.substr(right_column), right);
        if (left_part != Part::Other && (right_part == Part::Item || right_part == Part::Continuation)) {
            if (left_part != Part::Blank)
                left_.push_back({left, left_part == Part::Continuation});
            right_.push_back({right, right_part == Part::Continuation});
            return;
        }
    }
    const Part part = read_ingredient(line, left);
    if (part == Part::Item || part == Part::Continuation) {
        left_.push_back({left, part == Part::Continuation});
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
        if (!paragraph_.empty())
            paragraph_ += ' ';
        paragraph_ += trimmed(line_);
    }
}

void MealMasterReader::finish_group()
{
    if (left_.empty() && right_.empty() && group_heading_.empty())
        return;
    Recipe::Group group{group_heading_, {}};
    for (const std::vector<Entry>* column : {&left_, &right_}) {
        for (const Entry& entry : *column) {
            if (entry.continuation && !group.lines.empty()) {
                if (!entry.text.empty())
                    group.lines.back().text += zstring(" " + entry.text);
            } else if (!entry.text.empty()) {
                group.lines.emplace_back(zstring(entry.text));
            }
        }
    }
    recipe_.ingredients.push_back(std::move(group));
    group_heading_.clear();
    left_.clear();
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
