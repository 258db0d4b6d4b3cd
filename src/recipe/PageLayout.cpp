#include "PageLayout.h"

#include "Amount.h"
#include "Ingredient.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <initializer_list>

namespace {

char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

bool is_space(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f';
}

bool starts_with_word(std::string_view text, std::string_view word)
{
    if (text.size() < word.size())
        return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (lower(text[i]) != word[i])
            return false;
    return text.size() == word.size() || !(std::isalpha(static_cast<unsigned char>(text[word.size()])));
}

// A tag's name in small letters ("br" for "<BR>" and "</br>"), whether it
// closes; read in place, as a page may hold a great many tags.
struct TagName {
    char letters[12] = {};
    std::size_t size = 0;
    bool closing = false;

    explicit TagName(std::string_view tag)
    {
        std::size_t at = 1;
        closing = at < tag.size() && tag[at] == '/';
        at += closing ? 1 : 0;
        while (at < tag.size() && std::isalnum(static_cast<unsigned char>(tag[at]))) {
            if (size < sizeof letters)
                letters[size] = lower(tag[at]);
            ++size;
            ++at;
        }
    }
    std::string_view name() const { return size <= sizeof letters ? std::string_view(letters, size) : "?"; }
    bool one_of(std::initializer_list<std::string_view> names) const
    {
        return std::find(names.begin(), names.end(), name()) != names.end();
    }
    // Tags that part lines, and tags that stay inside a line; a "<" with
    // no name ("< 5") is no tag of either kind but harmless text.
    bool parts_lines() const { return one_of({"br", "p", "div"}); }
    bool stays_in_line() const
    {
        return size == 0 ||
               one_of({"b", "i", "u", "em", "strong", "font", "span", "a", "small", "big", "sup", "sub", "tt"});
    }
};

struct Entity {
    std::string_view name;
    char text;
};
constexpr Entity entities[] = {{"&amp;", '&'}, {"&lt;", '<'},   {"&gt;", '>'},  {"&quot;", '"'},
                               {"&apos;", '\''}, {"&#39;", '\''}, {"&nbsp;", ' '}, {"&#160;", ' '}};

// The entity at the start of the text, or null when it starts none of the
// common ones.
const Entity* entity_at(std::string_view text)
{
    for (const Entity& entity : entities) {
        if (text.size() < entity.name.size())
            continue;
        std::size_t k = 0;
        while (k < entity.name.size() && lower(text[k]) == entity.name[k])
            ++k;
        if (k == entity.name.size())
            return &entity;
    }
    return nullptr;
}

// The words of a line's HTML: tags left out, the common entities read,
// white space single and trimmed.
std::string line_words(std::string_view html)
{
    std::string words;
    bool space = false;
    for (std::size_t at = 0; at < html.size(); ++at) {
        char c = html[at];
        if (c == '<') {
            const std::size_t close = html.find('>', at);
            at = close == std::string_view::npos ? html.size() : close;
            continue;
        }
        if (c == '&') {
            if (const Entity* entity = entity_at(html.substr(at))) {
                c = entity->text;
                at += entity->name.size() - 1;
            }
        }
        if (is_space(c)) {
            space = !words.empty();
            continue;
        }
        if (space)
            words += ' ';
        space = false;
        words += c;
    }
    return words;
}

bool is_heading(std::string_view words)
{
    return !words.empty() && words.back() == ':' && words.size() <= 40;
}

// "Ingredients", "Ingredients:", "Ingredients for the pie:".
bool is_ingredients_heading(std::string_view words)
{
    const bool named = starts_with_word(words, "ingredients") || starts_with_word(words, "ingredient");
    const std::size_t name_end = words.find_first_of(" :");
    return named && (name_end == std::string_view::npos || is_heading(words));
}

// The headings after which the ingredients are over.
bool is_directions_heading(std::string_view words)
{
    for (const char* word : {"method", "directions", "instructions", "preparation", "steps", "procedure"})
        if (starts_with_word(words, word))
            return true;
    return false;
}

bool is_yield(std::string_view words)
{
    for (const char* word : {"serves", "servings", "yield", "yields", "makes", "portions"}) {
        if (!starts_with_word(words, word))
            continue;
        const std::size_t digit = words.find_first_of("0123456789");
        return digit != std::string_view::npos && digit <= std::strlen(word) + 3;
    }
    return false;
}

// Where the ingredient's leading amount ends in its HTML, when the amount
// stands there as it does in its words.
std::size_t amount_length(std::string_view html, const std::string& words)
{
    const Ingredient ingredient{zstring(words)};
    const std::string& amount = ingredient.amount.str();
    std::size_t start = 0;
    while (start < html.size() && is_space(html[start]))
        ++start;
    return !amount.empty() && html.substr(start, amount.size()) == amount ? start + amount.size() : 0;
}

// Splits the page into lines at the tags that part lines, and at every
// other tag that is not kept inside a line; false when there was such a
// tag: the page is then more than lines.
bool split_lines(std::string_view page, std::vector<PageLine>& lines)
{
    bool only_lines = true;
    std::size_t line_start = 0;
    auto end_line = [&](std::size_t end) {
        PageLine line;
        line.from = line_start;
        line.to = end;
        line.text = line_words(page.substr(line.from, line.to - line.from));
        line.kind = line.text.empty() ? PageLine::Kind::blank : PageLine::Kind::text;
        lines.push_back(std::move(line));
    };
    for (std::size_t at = page.find('<'); at != std::string_view::npos; at = page.find('<', at)) {
        const std::size_t close = page.find('>', at);
        if (close == std::string_view::npos)
            break;
        const TagName tag(page.substr(at, close + 1 - at));
        const bool other = !tag.parts_lines() && !tag.stays_in_line();
        only_lines = only_lines && !other;
        if (tag.parts_lines() || other) {
            end_line(at);
            line_start = close + 1;
        }
        at = close + 1;
    }
    end_line(page.size());
    return only_lines;
}

// Gives each line its kind: the ingredient list runs from an "Ingredients"
// heading to a heading of the directions, or to blank lines after which
// neither a group heading nor an amount follows.
void classify(std::string_view page, std::vector<PageLine>& lines)
{
    bool in_list = false;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        PageLine& line = lines[n];
        const std::string& words = line.text;
        if (words.empty()) {
            line.kind = PageLine::Kind::blank;
            if (!in_list)
                continue;
            // The blank lines are skipped at once, so a page of them is
            // read in one pass.
            std::size_t next = n + 1;
            while (next < lines.size() && lines[next].text.empty())
                ++next;
            Quantity quantity;
            in_list = next < lines.size() && !is_directions_heading(lines[next].text) &&
                      (is_heading(lines[next].text) || read_amount(lines[next].text, quantity) > 0);
            n = next - 1;
        } else if (is_ingredients_heading(words)) {
            line.kind = PageLine::Kind::ingredients;
            in_list = true;
        } else if (is_yield(words)) {
            line.kind = PageLine::Kind::yield;
        } else if (in_list && is_directions_heading(words)) {
            line.kind = PageLine::Kind::heading;
            in_list = false;
        } else if (in_list && is_heading(words)) {
            line.kind = PageLine::Kind::group;
        } else if (in_list) {
            line.kind = PageLine::Kind::ingredient;
            line.amount_length = amount_length(page.substr(line.from, line.to - line.from), words);
        } else {
            line.kind = is_heading(words) ? PageLine::Kind::heading : PageLine::Kind::text;
        }
    }
}

}  // namespace

bool PageLayout::scalable() const
{
    return std::any_of(lines.begin(), lines.end(), [](const PageLine& line) { return line.amount_length > 0; });
}

std::string_view PageLayout::yield() const
{
    for (const PageLine& line : lines)
        if (line.kind == PageLine::Kind::yield)
            return line.text;
    return {};
}

PageLayout read_page_layout(std::string_view page)
{
    PageLayout layout;
    layout.in_lines = split_lines(page, layout.lines);
    if (layout.in_lines)
        classify(page, layout.lines);
    return layout;
}

std::string scaled_page(std::string_view page, const PageLayout& layout, double factor)
{
    std::string scaled;
    scaled.reserve(page.size() + 64);
    std::size_t copied = 0;
    for (const PageLine& line : layout.lines) {
        if (line.amount_length == 0)
            continue;
        const std::string_view amount = page.substr(line.from, line.amount_length);
        const std::size_t start = amount.find_first_not_of(" \t\r\n\f");
        scaled.append(page, copied, line.from + start - copied);
        scaled += scaled_amount(amount.substr(start), factor);
        copied = line.from + line.amount_length;
    }
    scaled.append(page, copied, std::string_view::npos);
    return scaled;
}

Recipe page_recipe(const PageLayout& layout)
{
    Recipe recipe;
    recipe.yield = zstring(std::string(layout.yield()));
    Recipe::Section* section = nullptr;
    bool paragraph_open = false;
    auto section_for = [&recipe, &section](const std::string& heading) {
        recipe.directions.push_back({zstring(heading), {}, false});
        section = &recipe.directions.back();
    };
    for (const PageLine& line : layout.lines) {
        switch (line.kind) {
        case PageLine::Kind::ingredients:
        case PageLine::Kind::yield:
            paragraph_open = false;
            break;
        case PageLine::Kind::group:
            recipe.ingredients.push_back({zstring(line.text), {}});
            break;
        case PageLine::Kind::ingredient:
            if (recipe.ingredients.empty())
                recipe.ingredients.emplace_back();
            recipe.ingredients.back().lines.emplace_back(zstring(line.text));
            break;
        case PageLine::Kind::heading:
            section_for(line.text);
            paragraph_open = false;
            break;
        case PageLine::Kind::blank:
            paragraph_open = false;
            break;
        case PageLine::Kind::text:
            if (!section)
                section_for(std::string());
            if (paragraph_open)
                section->paragraphs.back() += zstring("\n") + zstring(line.text);
            else
                section->paragraphs.push_back(zstring(line.text));
            paragraph_open = true;
            break;
        }
    }
    return recipe;
}
