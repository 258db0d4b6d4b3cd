/*
 * Builds a Recipe piece by piece for the readers, with every heading, ingredient and paragraph
 * counted against most_lines, and gives the text helpers they share. Cleaning QString input goes
 * through one_line: text_lines splits on line feeds and keeps the cleaned lines that are not
 * empty, and add_paragraphs, add_notes and line_block all build on it. clock_time, set_yield and
 * source_line turn source fields into the forms a Recipe keeps.
 */
#include "RecipeBuilder.h"

#include <QStringList>

#include <algorithm>
#include <string>

// cut_ is left set, so cut_problem still reports a cut from any earlier recipe of this builder.
void RecipeBuilder::clear()
{
    recipe_ = Recipe();
    lines_ = 0;
}

// A recipe with only a yield, times or a description does not count as content.
bool RecipeBuilder::has_content() const
{
    return !recipe_.title.empty() || !recipe_.ingredients.empty() || !recipe_.directions.empty();
}

// After the move, clear gives a fresh recipe and starts the line count again at zero.
Recipe RecipeBuilder::take()
{
    Recipe recipe = std::move(recipe_);
    clear();
    return recipe;
}

// With lines_ at 5000 every further heading, ingredient or paragraph is refused and cut_ is set;
// up to then each one adds one.
bool RecipeBuilder::count_line()
{
    if (lines_ >= most_lines) {
        cut_ = true;
        return false;
    }
    ++lines_;
    return true;
}

void RecipeBuilder::add_group(const zstring& heading)
{
    if (count_line())
        recipe_.ingredients.push_back({heading, {}});
}

void RecipeBuilder::add_ingredient(Ingredient ingredient)
{
    // An ingredient with no parts at all is dropped before counting, so it uses none of the line
    // budget.
    if (ingredient.amount.empty() && ingredient.unit.empty() && ingredient.text.empty())
        return;
    if (!count_line())
        return;
    // Ingredients met before any heading go into a first group whose heading is empty.
    if (recipe_.ingredients.empty())
        recipe_.ingredients.emplace_back();
    recipe_.ingredients.back().lines.push_back(std::move(ingredient));
}

void RecipeBuilder::add_ingredient_line(const zstring& line)
{
    Ingredient ingredient(line);
    const std::string& text = ingredient.text.str();
    // "For the sauce:" has no amount or unit, so it becomes the group "For the sauce"; a lone ":"
    // has size 1 and stays an ingredient.
    if (ingredient.amount.empty() && ingredient.unit.empty() && text.size() > 1 && text.back() == ':')
        add_group(zstring(text.substr(0, text.size() - 1)));
    else
        add_ingredient(std::move(ingredient));
}

void RecipeBuilder::add_section(const zstring& heading, bool numbered)
{
    if (count_line())
        recipe_.directions.push_back({heading, {}, numbered});
}

void RecipeBuilder::add_paragraph(const zstring& text)
{
    // Empty paragraphs are dropped before counting, so they use none of the line budget.
    if (text.empty() || !count_line())
        return;
    if (recipe_.directions.empty())
        recipe_.directions.emplace_back();
    recipe_.directions.back().paragraphs.push_back(text);
}

void RecipeBuilder::add_paragraphs(const QString& text)
{
    for (const zstring& line : text_lines(text))
        add_paragraph(line);
}

void RecipeBuilder::add_notes(const zstring& heading, const QString& text)
{
    const std::vector<zstring> lines = text_lines(text);
    // Without this check, notes of only white space would still add an empty section under the
    // heading.
    if (lines.empty())
        return;
    add_section(heading, false);
    for (const zstring& line : lines)
        add_paragraph(line);
}

// Two non-empty problems are joined by one space, e.g. "A." and "B." give "A. B.".
zstring joined_problems(const zstring& first, const zstring& second)
{
    if (first.empty() || second.empty())
        return first.empty() ? second : first;
    return zstring(first.str() + " " + second.str());
}

namespace {

// Only C0 controls and DEL count here; characters from 0x80 up are kept.
bool is_control(QChar c)
{
    return c.unicode() < 0x20 || c.unicode() == 0x7F;
}

// Whether the text is one line already: no white space but single spaces
// between words, no control character.
bool is_one_line(const QString& text)
{
    if (text.isEmpty())
        return true;
    // Ruling out white space at the end means a space is never the last character, so text[i + 1]
    // below always exists.
    if (text.front().isSpace() || text.back().isSpace())
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (is_control(c) || (c.isSpace() && (c != QLatin1Char(' ') || text[i + 1].isSpace())))
            return false;
    }
    return true;
}

}  // namespace

zstring one_line(const QString& text)
{
    // Most texts are one line already, and need no copy on their way.
    if (is_one_line(text))
        return zstring(text.toStdString());
    QString line = text;
    // simplified only collapses white space, so control characters become spaces first: "a\x01b"
    // gives "a b".
    std::replace_if(line.begin(), line.end(), is_control, QLatin1Char(' '));
    return zstring(line.simplified().toStdString());
}

std::vector<zstring> text_lines(const QString& text)
{
    std::vector<zstring> lines;
    // A "\r\n" line end leaves a '\r' on the line, which one_line turns into a space and then
    // trims.
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        zstring cleaned = one_line(line);
        if (!cleaned.empty())
            lines.push_back(std::move(cleaned));
    }
    return lines;
}

zstring line_block(const QString& text)
{
    std::string block;
    // The lines are joined by single line feeds, with none before the first or after the last.
    for (const zstring& line : text_lines(text))
        block += (block.empty() ? "" : "\n") + line.str();
    return zstring(std::move(block));
}

void add_to_list(zstring& list, const zstring& name)
{
    if (name.empty())
        return;
    if (!list.empty())
        list += ", ";
    list += name;
}

zstring clock_time(const zstring& text)
{
    // "0:90" gives parts 0 and 90, so 90 minutes, shown as "1 h 30 min"; "01:30:00" drops the
    // seconds and gives "1 h 30 min"; "0:00" gives an empty text.
    const QStringList parts = QString::fromStdString(text.str()).trimmed().split(QLatin1Char(':'));
    if (parts.size() < 2 || parts.size() > 3)
        return text;
    long long minutes = 0;
    for (int i = 0; i < parts.size(); ++i) {
        bool ok = false;
        const long long value = parts[i].toLongLong(&ok);
        // Capping each part at six characters keeps minutes * 60 + value far inside long long; a
        // sign or a non-number leaves the text as it was.
        if (!ok || value < 0 || parts[i].size() > 6)
            return text;
        // Seconds are no part of a cooking time as shown.
        if (i < 2)
            minutes = minutes * 60 + value;
    }
    std::string shown;
    if (minutes >= 60)
        shown = std::to_string(minutes / 60) + " h";
    if (minutes % 60 != 0)
        shown += (shown.empty() ? "" : " ") + std::to_string(minutes % 60) + " min";
    return zstring(std::move(shown));
}

void set_yield(Recipe& recipe, const zstring& text)
{
    const std::string& bytes = text.str();
    // Only digits, '.', '/', '-' and spaces count as a bare number, so "4", "1/2" and "4-6" are
    // servings and "4 loaves" is a yield.
    if (!bytes.empty() && bytes.find_first_not_of("0123456789./- ") == std::string::npos)
        recipe.servings = text;
    else
        recipe.yield = text;
}

zstring source_line(const zstring& name, const zstring& address)
{
    // A name equal to the address would say the same thing twice, so only the address is kept.
    if (name.empty() || name == address)
        return address;
    if (address.empty())
        return name;
    return zstring(name.str() + ", " + address.str());
}
