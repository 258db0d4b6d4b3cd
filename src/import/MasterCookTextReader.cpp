/*
 * Parses a MasterCook text export as a state machine that works one line at a time. next_recipe
 * hands each cleaned line to the handler for the current state (Title, Header, Ingredients,
 * Directions, Trailer), and an export line ends the recipe in progress and starts another. Header
 * lines fill recipe fields until a table rule or an unknown line moves on to the ingredients or
 * the directions. Quoted labelled values, which may run over several lines, collect in label_ and
 * value_ until finish_value sets them. Paragraphs build in paragraph_ and go to the directions, or
 * to notes_ once the end rule is passed; finish_recipe flushes all of these.
 */
#include "MasterCookTextReader.h"


#include <algorithm>
#include <string_view>

namespace {

// Only spaces are trimmed, which is enough because next_line has already turned tabs and other
// control bytes into spaces. For example, "  Ann " gives "Ann", and a line of spaces gives an
// empty view.
std::string_view trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

char lower(char c)
{
    // Lowers ASCII only: 'A' (65) plus 32 gives 'a' (97). Bytes above 0x7F stay as they are, so
    // non-ASCII letters match only in the same case.
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

// A case-insensitive prefix test, so "recipe by" matches "Recipe By".
bool starts_with(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (lower(text[i]) != lower(prefix[i]))
            return false;
    }
    return true;
}

bool contains(std::string_view text, std::string_view part)
{
    // Tries every start position, so the cost is the text length times the part length; an empty
    // part matches at once.
    for (std::size_t at = 0; at + part.size() <= text.size(); ++at) {
        if (starts_with(text.substr(at), part))
            return true;
    }
    return false;
}

zstring bytes(std::string_view text)
{
    return zstring(std::string(text));
}

bool is_export_line(std::string_view line)
{
    const std::string_view text = trimmed(line);
    // Once trimmed, the line must be framed by asterisks and name both phrases, in any case,
    // anywhere inside. The width of the gaps and the edition name after "MasterCook" therefore do
    // not matter.
    return text.size() > 2 && text.front() == '*' && text.back() == '*' && contains(text, "Exported from") &&
           contains(text, "MasterCook");
}

// "Recipe By     : Ann" is the field "Recipe By" with the value "Ann".
bool field_value(std::string_view text, std::string_view name, std::string_view& value)
{
    // Spaces may stand between the name and the colon. "Recipe By     : Ann" leaves ": Ann" and
    // gives "Ann", but "Recipe Bypass: x" leaves "pass: x" and fails.
    if (!starts_with(text, name))
        return false;
    const std::string_view rest = trimmed(text.substr(name.size()));
    if (rest.empty() || rest.front() != ':')
        return false;
    value = trimmed(rest.substr(1));
    return true;
}

// The names of a line that parts them by two spaces or more.
void add_column_names(std::string_view text, zstring& list)
{
    // With "Main Dish  Desserts", the double space at 9 gives "Main Dish", and the trimmed rest
    // gives "Desserts". A single space stays inside a name.
    while (!text.empty()) {
        std::size_t end = text.find("  ");
        if (end == std::string_view::npos)
            end = text.size();
        add_to_list(list, bytes(trimmed(text.substr(0, end))));
        text.remove_prefix(end);
        text = trimmed(text);
    }
}

bool is_dashes_and_spaces(std::string_view text)
{
    return text.find_first_not_of("- ") == std::string_view::npos;
}

// "--------  ------------  ---------" above the ingredients.
bool is_table_rule(std::string_view text)
{
    // Needs five dashes at the start, nothing but dashes and spaces, and at least one space, so an
    // unbroken line of dashes is no rule.
    return text.substr(0, 5) == "-----" && is_dashes_and_spaces(text) && text.find(' ') != std::string_view::npos;
}

// "- - - - - - - -" after the directions.
bool is_end_rule(std::string_view text)
{
    // At least nine bytes, so "- - - - -" is the shortest end rule.
    return text.size() >= 9 && text.substr(0, 4) == "- - " && is_dashes_and_spaces(text);
}

bool has_letter(std::string_view text)
{
    return std::any_of(text.begin(), text.end(), [](char c) { return lower(c) >= 'a' && lower(c) <= 'z'; });
}

// A heading holds letters with no lower-case ASCII letter ("FOR THE SAUCE"), or ends in a colon
// ("Sauce:"); either way it holds no "--". "1/2" has no letter and is no heading.
bool is_heading(std::string_view text)
{
    const bool capitals = has_letter(text) &&
                          std::none_of(text.begin(), text.end(), [](char c) { return c >= 'a' && c <= 'z'; });
    return text.find("--") == std::string_view::npos && (capitals || (!text.empty() && text.back() == ':'));
}

// What the labelled values of a recipe set; anything else is kept as a note.
bool set_labelled(Recipe& recipe, std::string_view label, const zstring& value)
{
    if (starts_with(label, "Description")) {
        // A second description joins the first after a line break.
        recipe.description = recipe.description.empty() ? value : zstring(recipe.description.str() + "\n" + value.str());
    } else if (starts_with(label, "Source") || starts_with(label, "S(")) {
        recipe.source = source_line(recipe.source, value);
    } else if (starts_with(label, "Yield")) {
        set_yield(recipe, value);
    } else if (starts_with(label, "Start to Finish Time")) {
        recipe.total_time = clock_time(value);
    } else if (starts_with(label, "T(") && contains(label, "Cook")) {
        recipe.cook_time = clock_time(value);
    } else if (starts_with(label, "Cuisine")) {
        add_to_list(recipe.cuisine, value);
    } else {
        // On false, finish_value keeps the label and its value as a note "label: value".
        return false;
    }
    return true;
}

}  // namespace

// A head starting with '<' after trimming whitespace is rejected. The rest is split at line feeds
// with a trailing carriage return dropped, and each piece is tested; the last piece may be a line
// cut short by the end of the head.
bool MasterCookTextReader::sniff(const QByteArray& head)
{
    // A page that shows an export is a page.
    if (head.trimmed().startsWith('<'))
        return false;
    for (qsizetype start = 0; start < head.size();) {
        qsizetype end = head.indexOf('\n', start);
        if (end < 0)
            end = head.size();
        std::string_view line(head.constData() + start, static_cast<std::size_t>(end - start));
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (is_export_line(line))
            return true;
        start = end + 1;
    }
    return false;
}

bool MasterCookTextReader::open(const File& input, zstring& message)
{
    // Resets only the reading state; the recipe fields are reset by start_recipe at the first
    // export line.
    pending_header_ = false;
    state_ = State::Outside;
    first_line_ = true;
    return in_.open(input, size_, message);
}

bool MasterCookTextReader::next_line()
{
    std::string_view line;
    if (!in_.next(line))
        return false;
    // The UTF-8 byte order mark is looked for on the first line only.
    if (first_line_ && line.substr(0, 3) == "\xEF\xBB\xBF")
        line.remove_prefix(3);
    first_line_ = false;
    line_.assign(line);
    // Control bytes become spaces one for one, so byte positions, and with them the ingredient
    // columns, stay the same. Bytes from 0x80 up are left alone.
    for (char& c : line_) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = ' ';
    }
    return true;
}

zstring MasterCookTextReader::problem() const
{
    return recipe_.cut_problem();
}

bool MasterCookTextReader::next_recipe(Recipe& recipe)
{
    if (pending_header_) {
        pending_header_ = false;
        start_recipe();
    }
    while (next_line()) {
        if (is_export_line(line_)) {
            // An export line ends the recipe in progress. If that recipe held content, it is
            // returned, and the new one starts on the next call through pending_header_. If it was
            // empty, the new recipe starts at once and reading goes on.
            if (state_ != State::Outside && finish_recipe(recipe)) {
                pending_header_ = true;
                return true;
            }
            start_recipe();
            continue;
        }
        switch (state_) {
        case State::Outside: break;
        case State::Title:
            // Blank lines before the title are skipped; the first line with text is the title.
            if (!trimmed(line_).empty()) {
                recipe_.recipe().title = bytes(trimmed(line_));
                state_ = State::Header;
            }
            break;
        case State::Header: take_header_line(); break;
        case State::Ingredients: take_ingredient_line(); break;
        case State::Directions: take_direction_line(); break;
        case State::Trailer: take_trailer_line(); break;
        }
    }
    // A recipe cut off by the end of the file keeps what it holds.
    return state_ != State::Outside && finish_recipe(recipe);
}

void MasterCookTextReader::start_recipe()
{
    recipe_.clear();
    // Column starts go back to their defaults of 10 and 24 for each recipe.
    columns_ = Columns();
    in_categories_ = false;
    paragraph_.clear();
    label_.clear();
    value_.clear();
    in_value_ = false;
    in_skipped_ = false;
    notes_.clear();
    state_ = State::Title;
}

bool MasterCookTextReader::finish_recipe(Recipe& recipe)
{
    // Runs before finish_paragraph because a pending label that turns out to be plain text goes
    // into paragraph_, which finish_paragraph must then flush.
    finish_value();
    finish_paragraph();
    // Values without a field of their own, and the trailer's paragraphs, form a "Notes" section
    // after the directions.
    if (!notes_.empty()) {
        recipe_.add_section("Notes", false);
        for (const zstring& note : notes_)
            recipe_.add_paragraph(note);
    }
    state_ = State::Outside;
    // State is already Outside, so a recipe without content is dropped and reading waits for the
    // next export line.
    if (!recipe_.has_content())
        return false;
    recipe = recipe_.take();
    return true;
}

void MasterCookTextReader::take_header_line()
{
    const std::string_view text = trimmed(line_);
    Recipe& recipe = recipe_.recipe();
    std::string_view value;
    // A blank line ends the list of categories, as does any other header field.
    if (text.empty()) {
        in_categories_ = false;
    } else if (field_value(text, "Recipe By", value)) {
        recipe.author = bytes(value);
        in_categories_ = false;
    } else if (field_value(text, "Serving Size", value)) {
        // "Serving Size : 4    Preparation Time :0:30" gives the value "4    Preparation Time
        // :0:30". Servings are "4", and "0:30" goes to clock_time; servings of "0" leave the field
        // unset.
        std::size_t prep = value.find("Preparation Time");
        std::string_view servings = trimmed(value.substr(0, prep));
        if (servings != "0")
            recipe.servings = bytes(servings);
        std::string_view time;
        if (prep != std::string_view::npos && field_value(value.substr(prep), "Preparation Time", time))
            recipe.prep_time = clock_time(bytes(time));
        in_categories_ = false;
    } else if (field_value(text, "Categories", value)) {
        add_column_names(value, recipe.categories);
        in_categories_ = true;
    } else if (in_categories_ && line_.front() == ' ') {
        add_column_names(text, recipe.categories);
    } else if (is_table_rule(text)) {
        // The rule marks where the measure and the ingredient start.
        const std::size_t measure = line_.find(" -");
        // For "--------  ------------  ---------", " -" is found at 9 and then at 23, which sets
        // the columns to 10 and 24. With fewer than two gaps, the columns keep their values.
        const std::size_t ingredient = measure == std::string::npos ? measure : line_.find(" -", measure + 2);
        if (ingredient != std::string::npos) {
            columns_.measure = measure + 1;
            columns_.text = ingredient + 1;
        }
        state_ = State::Ingredients;
    } else if (starts_with(text, "Amount") && contains(text, "Measure")) {
        in_categories_ = false;
    } else {
        // Any other line ends the header with no ingredient table and is read as the first line of
        // the directions.
        state_ = State::Directions;
        take_direction_line();
    }
}

void MasterCookTextReader::take_ingredient_line()
{
    const std::string_view line(line_);
    if (trimmed(line).empty()) {
        // A blank line ends the ingredient table.
        state_ = State::Directions;
        return;
    }
    const auto column = [&line](std::size_t from, std::size_t to) {
        // A column starting beyond the line is empty. The last column passes npos as its end, and
        // substr clamps it to the line.
        return from < line.size() ? trimmed(line.substr(from, to - from)) : std::string_view();
    };
    const std::string_view amount = column(0, columns_.measure);
    const std::string_view measure = column(columns_.measure, columns_.text);
    const std::string_view text = column(columns_.text, std::string_view::npos);
    // With columns 10 and 24, "1 1/2" in the first 10 bytes, "cups" in the next 14 and "flour"
    // after them give amount, measure and text. A letter in the amount, or anything but letters,
    // dots and spaces in the measure, makes the whole line one ingredient text.
    const bool in_columns = !has_letter(amount) && measure.find_first_not_of(
                                                       "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ. ") ==
                                                       std::string_view::npos;
    if (!in_columns)
        recipe_.add_ingredient(Ingredient(bytes(trimmed(line))));
    else if (amount.empty() && measure.empty() && is_heading(text))
        recipe_.add_group(bytes(text));
    else
        recipe_.add_ingredient(Ingredient(bytes(amount), bytes(measure), bytes(text)));
}

bool MasterCookTextReader::take_label(std::string_view text)
{
    const std::size_t colon = text.find(':');
    // A label sits before a colon at byte 1 to 40 with no quote ahead of the colon, and is
    // followed by nothing or by an opening quote. So 'Source:' alone waits for its value, 'Yield:
    // "4 cups"' takes it at once, and "Note: stir well" is no label.
    if (colon == std::string_view::npos || colon == 0 || colon > 40 || text.find('"') < colon)
        return false;
    const std::string_view after = trimmed(text.substr(colon + 1));
    if (!after.empty() && after.front() != '"')
        return false;
    label_ = std::string(trimmed(text.substr(0, colon)));
    // The whole line is kept so that finish_value can put it back as text if no quoted value
    // follows.
    label_line_ = std::string(text);
    if (!after.empty()) {
        in_value_ = true;
        take_value_line(after.substr(1));
    }
    return true;
}

void MasterCookTextReader::take_value_line(std::string_view text)
{
    // A value closes at a line that ends in a quote, and quotes inside it are kept. Its lines are
    // joined by one space.
    const bool closed = !text.empty() && text.back() == '"';
    if (closed)
        text.remove_suffix(1);
    if (!value_.empty())
        value_ += ' ';
    value_ += trimmed(text);
    if (closed)
        finish_value();
}

void MasterCookTextReader::finish_value()
{
    if (label_.empty())
        return;
    // The label never got an opening quote.
    if (!in_value_) {
        // A line that ended with a colon and was no label after all.
        const std::string line = label_line_;
        label_.clear();
        add_to_paragraph(line);
        return;
    }
    const zstring value = bytes(trimmed(value_));
    // An empty value is dropped.
    if (!value.empty() && !set_labelled(recipe_.recipe(), label_, value))
        notes_.push_back(zstring(label_ + ": " + value.str()));
    label_.clear();
    value_.clear();
    in_value_ = false;
}

void MasterCookTextReader::add_to_paragraph(std::string_view text)
{
    if (!paragraph_.empty())
        paragraph_ += ' ';
    paragraph_ += text;
}

void MasterCookTextReader::take_direction_line()
{
    const std::string_view text = trimmed(line_);
    // Inside the quotes, every line, even a blank one or a rule, belongs to the value.
    if (in_value_) {
        take_value_line(text);
        return;
    }
    // A waiting label takes its value when the next line opens with a quote. Any other line shows
    // the label was text, which is put back ahead of this line.
    if (!label_.empty()) {
        if (!text.empty() && text.front() == '"') {
            in_value_ = true;
            take_value_line(text.substr(1));
            return;
        }
        finish_value();
    }
    if (text.empty()) {
        finish_paragraph();
    } else if (is_end_rule(text)) {
        finish_paragraph();
        state_ = State::Trailer;
    } else if (state_ == State::Trailer || !take_label(text)) {
        add_to_paragraph(text);
    }
}

void MasterCookTextReader::take_trailer_line()
{
    const std::string_view text = trimmed(line_);
    // Lines that sit in a value, follow a label, are blank or carry on a paragraph go through
    // take_direction_line. Only a line that could start a paragraph is checked against the
    // openings below.
    if (in_value_ || !label_.empty() || text.empty() || !paragraph_.empty()) {
        take_direction_line();
        return;
    }
    std::string_view value;
    // Nutrition and rating lines are dropped along with those after them; a blank line reaches
    // finish_paragraph, which clears in_skipped_.
    if (starts_with(text, "Per Serving") || starts_with(text, "Nutr. Assoc.") || field_value(text, "Ratings", value)) {
        in_skipped_ = true;
    } else if (field_value(text, "NOTES", value)) {
        in_skipped_ = false;
        add_to_paragraph(value);
    } else if (field_value(text, "Serving Ideas", value)) {
        in_skipped_ = false;
        add_to_paragraph("Serving ideas: " + std::string(value));
    } else if (!in_skipped_ && !take_label(text)) {
        add_to_paragraph(text);
    }
}

void MasterCookTextReader::finish_paragraph()
{
    // In the trailer, a paragraph that is not empty and not skipped becomes a note. Anywhere else,
    // the paragraph goes to the directions.
    if (state_ == State::Trailer) {
        if (!paragraph_.empty() && !in_skipped_)
            notes_.push_back(zstring(paragraph_));
        in_skipped_ = false;
    } else {
        recipe_.add_paragraph(zstring(paragraph_));
    }
    paragraph_.clear();
}
