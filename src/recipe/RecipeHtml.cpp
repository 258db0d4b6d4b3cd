#include "RecipeHtml.h"

#include "Amount.h"

#include <initializer_list>

namespace {

struct Labelled {
    const char* label;
    const zstring& value;
};

// "Yield: 4 servings · Prep: 10 min" as one paragraph; nothing when every
// value is empty.
void append_facts(std::string& html, std::initializer_list<Labelled> items)
{
    bool first = true;
    for (const Labelled& item : items) {
        if (item.value.empty())
            continue;
        html += first ? "<p class=\"facts\">" : " &#183; ";
        html += "<b>";
        html += item.label;
        html += "</b> ";
        append_escaped(html, item.value.str());
        first = false;
    }
    if (!first)
        html += "</p>";
}

void append_element(std::string& html, const char* tag, std::string_view text)
{
    html += '<';
    html += tag;
    html += '>';
    append_escaped(html, text);
    html += "</";
    html += tag;
    html += '>';
}

void append_ingredients(std::string& html, const Recipe& recipe, double scale)
{
    if (recipe.ingredients.empty())
        return;
    html += "<h2>Ingredients</h2>";
    for (const Recipe::Group& group : recipe.ingredients) {
        if (!group.heading.empty())
            append_element(html, "h3", group.heading.str());
        if (group.lines.empty())
            continue;
        html += "<ul class=\"ingredients\">";
        for (const Ingredient& ingredient : group.lines) {
            html += "<li>";
            if (!ingredient.amount.empty()) {
                html += "<span class=\"amount\">";
                append_escaped(html, scaled_amount(ingredient.amount.str(), scale));
                html += "</span>";
            }
            bool first = ingredient.amount.empty();
            for (const zstring* part : {&ingredient.unit, &ingredient.text}) {
                if (part->empty())
                    continue;
                if (!first)
                    html += ' ';
                append_escaped(html, part->str());
                first = false;
            }
            html += "</li>";
        }
        html += "</ul>";
    }
}

void append_directions(std::string& html, const Recipe& recipe)
{
    if (recipe.directions.empty())
        return;
    html += "<h2>Directions</h2>";
    for (const Recipe::Section& section : recipe.directions) {
        if (!section.heading.empty())
            append_element(html, "h3", section.heading.str());
        if (section.paragraphs.empty())
            continue;
        if (section.numbered)
            html += "<ol class=\"steps\">";
        for (const zstring& paragraph : section.paragraphs)
            append_element(html, section.numbered ? "li" : "p", paragraph.str());
        if (section.numbered)
            html += "</ol>";
    }
}

bool is_web_address(std::string_view text)
{
    return (text.substr(0, 7) == "http://" || text.substr(0, 8) == "https://") &&
           text.find_first_of(" \t\"<>") == std::string_view::npos;
}

void append_about(std::string& html, const Recipe& recipe)
{
    bool first = true;
    const auto start_line = [&html, &first](const char* label) {
        html += first ? "<p class=\"about\">" : "<br/>";
        html += "<b>";
        html += label;
        html += "</b> ";
        first = false;
    };
    for (const Labelled& item : {Labelled{"Categories:", recipe.categories}, Labelled{"Cuisine:", recipe.cuisine},
                                 Labelled{"Author:", recipe.author}}) {
        if (item.value.empty())
            continue;
        start_line(item.label);
        // Lists are kept one name a line and read as one line here.
        std::string one_line = item.value.str();
        for (std::size_t at = one_line.find('\n'); at != std::string::npos; at = one_line.find('\n', at))
            one_line.replace(at, 1, ", ");
        append_escaped(html, one_line);
    }
    if (!recipe.source.empty()) {
        start_line("Source:");
        if (is_web_address(recipe.source.str())) {
            html += "<a href=\"";
            append_escaped(html, recipe.source.str());
            html += "\">";
            append_escaped(html, recipe.source.str());
            html += "</a>";
        } else {
            append_escaped(html, recipe.source.str());
        }
    }
    if (!first)
        html += "</p>";
}

}  // namespace

void append_escaped(std::string& html, std::string_view text)
{
    for (const char c : text) {
        switch (c) {
        case '&': html += "&amp;"; break;
        case '<': html += "&lt;"; break;
        case '>': html += "&gt;"; break;
        case '"': html += "&quot;"; break;
        case '\n': html += "<br/>"; break;
        case '\r': break;
        default: html += c;
        }
    }
}

std::string recipe_page_body(const Recipe& recipe, const RecipePageOptions& options)
{
    std::string html = "<div class=\"recipe\">";
    if (options.title)
        append_element(html, "h1", recipe.title.str());
    append_facts(html, {{"Yield:", recipe.yield.empty() ? recipe.servings : recipe.yield},
                        {"Prep:", recipe.prep_time},
                        {"Cook:", recipe.cook_time},
                        {"Total:", recipe.total_time}});
    if (!options.scale_note.empty()) {
        html += "<p class=\"scale\">";
        append_escaped(html, options.scale_note);
        html += "</p>";
    }
    if (!recipe.description.empty())
        append_element(html, "p", recipe.description.str());
    append_ingredients(html, recipe, options.scale);
    append_directions(html, recipe);
    append_about(html, recipe);
    html += "</div>";
    return html;
}

const char* recipe_style_sheet()
{
    return "h1 { font-size: 1.6em; margin: 0 0 0.4em 0; }\n"
           "h2 { font-size: 1.2em; margin: 1em 0 0.3em 0; }\n"
           "h3 { font-size: 1em; font-style: italic; margin: 0.6em 0 0.2em 0; }\n"
           "p.facts, p.scale { margin: 0.2em 0; }\n"
           "p.scale { font-style: italic; }\n"
           "ul.ingredients, ol.steps { margin: 0.2em 0 0.2em 1.5em; padding: 0; }\n"
           "li { margin: 0.15em 0; }\n"
           "span.amount { font-weight: bold; }\n"
           "p.about { margin-top: 1em; font-size: 0.9em; }\n";
}
