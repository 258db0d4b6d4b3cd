/*
 * Builds the HTML body of a recipe page in two ways: recipe_page_body writes a structured Recipe
 * part by part, escaping its plain texts, while page_layout_body replays a stored page's lines
 * through LineWriter, which keeps their markup and groups them into paragraphs, lists and
 * headings. Recipe text in both paths goes through options.mark, by append_text when it is plain
 * and append_marked when it is already HTML; fixed labels and the scale note do not. Amounts in
 * both are multiplied by options.scale through scaled_amount.
 */
#include "RecipeHtml.h"

#include "Amount.h"

#include <initializer_list>

namespace {

// Appends HTML taken from the recipe, marked when the options say so.
void append_marked(std::string& html, std::string_view text, const RecipePageOptions& options)
{
    if (options.mark)
        options.mark(html, text);
    else
        html += text;
}

// Appends a plain text of the recipe, escaped, then marked.
void append_text(std::string& html, std::string_view text, const RecipePageOptions& options)
{
    // Escaping comes before marking, so mark always receives HTML; without mark the text is
    // escaped straight into html with no temporary.
    if (!options.mark) {
        append_escaped(html, text);
        return;
    }
    std::string escaped;
    append_escaped(escaped, text);
    options.mark(html, escaped);
}

// Holds the value by reference, so the zstring must outlive the list; in recipe_page_body both
// arms of the yield choice are members of the recipe.
struct Labelled {
    const char* label;
    const zstring& value;
};

// "Yield: 4 servings · Prep: 10 min" as one paragraph; nothing when every
// value is empty.
void append_facts(std::string& html, std::initializer_list<Labelled> items, const RecipePageOptions& options)
{
    // The paragraph opens at the first non-empty value and closes only if opened. Yield "4" and
    // cook "20 min" alone give <p class="facts"><b>Yield:</b> 4 &#183; <b>Cook:</b> 20 min</p>.
    bool first = true;
    for (const Labelled& item : items) {
        if (item.value.empty())
            continue;
        html += first ? "<p class=\"facts\">" : " &#183; ";
        html += "<b>";
        html += item.label;
        html += "</b> ";
        append_text(html, item.value.str(), options);
        first = false;
    }
    if (!first)
        html += "</p>";
}

void open_element(std::string& html, const char* tag)
{
    html += '<';
    html += tag;
    html += '>';
}

void close_element(std::string& html, const char* tag)
{
    html += "</";
    html += tag;
    html += '>';
}

void append_element(std::string& html, const char* tag, std::string_view text, const RecipePageOptions& options)
{
    open_element(html, tag);
    append_text(html, text, options);
    close_element(html, tag);
}

void append_scale_note(std::string& html, const RecipePageOptions& options)
{
    // The note is escaped but never marked, as it is the page's own line rather than recipe text.
    if (options.scale_note.empty())
        return;
    html += "<p class=\"scale\">";
    append_escaped(html, options.scale_note);
    html += "</p>";
}

void append_ingredients(std::string& html, const Recipe& recipe, const RecipePageOptions& options)
{
    if (recipe.ingredients.empty())
        return;
    html += "<h2>Ingredients</h2>";
    for (const Recipe::Group& group : recipe.ingredients) {
        if (!group.heading.empty())
            append_element(html, "h3", group.heading.str(), options);
        // A heading-only group gets no list, keeping empty ul elements out of the page.
        if (group.lines.empty())
            continue;
        html += "<ul class=\"ingredients\">";
        for (const Ingredient& ingredient : group.lines) {
            html += "<li>";
            if (!ingredient.amount.empty()) {
                html += "<span class=\"amount\">";
                append_text(html, scaled_amount(ingredient.amount.str(), options.scale), options);
                html += "</span>";
            }
            // After an amount first is false, so a space follows the amount span: amount "2", no
            // unit, text "eggs" gives <li><span class="amount">2</span> eggs</li>, while with no
            // amount the unit starts the item with no space.
            bool first = ingredient.amount.empty();
            for (const zstring* part : {&ingredient.unit, &ingredient.text}) {
                if (part->empty())
                    continue;
                if (!first)
                    html += ' ';
                append_text(html, part->str(), options);
                first = false;
            }
            html += "</li>";
        }
        html += "</ul>";
    }
}

void append_directions(std::string& html, const Recipe& recipe, const RecipePageOptions& options)
{
    if (recipe.directions.empty())
        return;
    html += "<h2>Directions</h2>";
    for (const Recipe::Section& section : recipe.directions) {
        if (!section.heading.empty())
            append_element(html, "h3", section.heading.str(), options);
        if (section.paragraphs.empty())
            continue;
        // Numbered sections are ol items numbered by the reader; plain ones are bare paragraphs
        // outside any list.
        if (section.numbered)
            html += "<ol class=\"steps\">";
        for (const zstring& paragraph : section.paragraphs)
            append_element(html, section.numbered ? "li" : "p", paragraph.str(), options);
        if (section.numbered)
            html += "</ol>";
    }
}

bool is_web_address(std::string_view text)
{
    // Only such an address is made a link; anything else is written as text.
    return (text.substr(0, 7) == "http://" || text.substr(0, 8) == "https://") &&
           text.find_first_of(" \t\"<>") == std::string_view::npos;
}

void append_about(std::string& html, const Recipe& recipe, const RecipePageOptions& options)
{
    bool first = true;
    // Opens the paragraph on the first item and puts <br/> before each later one, so every item is
    // one line of a single about paragraph.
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
        // The search resumes at the comma just written, so each line feed is replaced once:
        // "Soups\nQuick" reads "Soups, Quick".
        for (std::size_t at = one_line.find('\n'); at != std::string::npos; at = one_line.find('\n', at))
            one_line.replace(at, 1, ", ");
        append_text(html, one_line, options);
    }
    if (!recipe.source.empty()) {
        start_line("Source:");
        if (is_web_address(recipe.source.str())) {
            // The href takes the escaped address without mark, so anything mark adds lands only in
            // the visible link text.
            html += "<a href=\"";
            append_escaped(html, recipe.source.str());
            html += "\">";
            append_text(html, recipe.source.str(), options);
            html += "</a>";
        } else {
            append_text(html, recipe.source.str(), options);
        }
    }
    if (!first)
        html += "</p>";
}

}  // namespace

void append_escaped(std::string& html, std::string_view text)
{
    // Double quotes are escaped too, so the text fits inside attribute values; carriage returns
    // are dropped, so "a\r\nb" gives a<br/>b.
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
        append_element(html, "h1", recipe.title.str(), options);
    // Yield falls back to servings, so either shows under the Yield label.
    append_facts(html,
                 {{"Yield:", recipe.yield.empty() ? recipe.servings : recipe.yield},
                  {"Prep:", recipe.prep_time},
                  {"Cook:", recipe.cook_time},
                  {"Total:", recipe.total_time}},
                 options);
    append_scale_note(html, options);
    if (!recipe.description.empty())
        append_element(html, "p", recipe.description.str(), options);
    append_ingredients(html, recipe, options);
    append_directions(html, recipe, options);
    append_about(html, recipe, options);
    html += "</div>";
    return html;
}

namespace {

// Writes the lines of a page in blocks: a paragraph of text lines, a list
// of ingredients; a blank line or a heading ends the open block.
class LineWriter {
public:
    // html_ and options_ are references and page_ a view, so the string, page and options must
    // outlive the writer; open_ keeps the one block left open between calls.
    LineWriter(std::string& html, std::string_view page, const RecipePageOptions& options)
        : html_(html), page_(page), options_(options)
    {
    }
    // Ends the last paragraph or list; page_layout_body scopes the writer inside its else branch
    // so this happens before the closing </div>.
    ~LineWriter() { Close(); }

    void Write(const PageLine& line)
    {
        // from and to are byte offsets into the page; the slice is stored HTML and is marked
        // without escaping.
        const std::string_view line_html = page_.substr(line.from, line.to - line.from);
        switch (line.kind) {
        case PageLine::Kind::blank:
            Close();
            break;
        case PageLine::Kind::text:
            // Consecutive text lines share one paragraph, parted by <br/>; a list left open is
            // closed first.
            if (open_ == Block::paragraph) {
                html_ += "<br/>";
            } else {
                Close();
                Open(Block::paragraph);
            }
            append_marked(html_, line_html, options_);
            break;
        case PageLine::Kind::yield:
            Close();
            html_ += "<p class=\"facts\">";
            append_marked(html_, line_html, options_);
            html_ += "</p>";
            break;
        case PageLine::Kind::ingredients:
        // The "Ingredients" heading and other headings both become h2, group headings h3, each
        // closing the open block first.
        case PageLine::Kind::heading:
            Enclosed("h2", line_html);
            break;
        case PageLine::Kind::group:
            Enclosed("h3", line_html);
            break;
        case PageLine::Kind::ingredient:
            if (open_ != Block::list) {
                Close();
                Open(Block::list);
            }
            html_ += "<li>";
            if (line.amount_length > 0) {
                html_ += "<span class=\"amount\">";
                // The first amount_length bytes hold the amount; leading white space is stripped
                // before scaling, and the rest of the line from the next byte on is written
                // unscaled.
                std::string_view amount = line_html.substr(0, line.amount_length);
                amount.remove_prefix(std::min(amount.find_first_not_of(" \t\r\n\f"), amount.size()));
                append_marked(html_, scaled_amount(amount, options_.scale), options_);
                html_ += "</span>";
            }
            append_marked(html_, line_html.substr(line.amount_length), options_);
            html_ += "</li>";
            break;
        }
    }

private:
    enum class Block { none, paragraph, list };

    void Open(Block block)
    {
        html_ += block == Block::list ? "<ul class=\"ingredients\">" : "<p>";
        open_ = block;
    }
    // With nothing open this only resets open_, so Write and the destructor can call it at any
    // point.
    void Close()
    {
        if (open_ != Block::none)
            html_ += open_ == Block::list ? "</ul>" : "</p>";
        open_ = Block::none;
    }
    void Enclosed(const char* tag, std::string_view html)
    {
        Close();
        open_element(html_, tag);
        append_marked(html_, html, options_);
        close_element(html_, tag);
    }

    std::string& html_;
    std::string_view page_;
    const RecipePageOptions& options_;
    Block open_ = Block::none;
};

}  // namespace

std::string page_layout_body(std::string_view title, std::string_view page, const PageLayout& layout,
                             const RecipePageOptions& options)
{
    std::string html = "<div class=\"recipe\">";
    if (options.title)
        append_element(html, "h1", title, options);
    // With a yield the scale note goes right after the first yield line, under the facts it
    // scales; otherwise before the page.
    const bool has_yield = !layout.yield().empty();
    if (!has_yield)
        append_scale_note(html, options);
    if (!layout.in_lines) {
        append_marked(html, page, options);
    } else {
        LineWriter writer(html, page, options);
        // Starts true when the note already went before the page, so the loop adds no second one.
        bool noted = !has_yield;
        for (const PageLine& line : layout.lines) {
            writer.Write(line);
            if (!noted && line.kind == PageLine::Kind::yield) {
                append_scale_note(html, options);
                noted = true;
            }
        }
    }
    html += "</div>";
    return html;
}

const char* recipe_style_sheet()
{
    // Sizes by name and lengths in em: browsers, readers and the program's
    // own viewer take both.
    return "h1 { font-size: x-large; margin-top: 0; margin-bottom: 0.4em; }\n"
           "h2 { font-size: large; margin-top: 1em; margin-bottom: 0.3em; }\n"
           "h3 { font-size: medium; font-style: italic; margin-top: 0.6em; margin-bottom: 0.2em; }\n"
           "p { margin-top: 0.3em; margin-bottom: 0.3em; }\n"
           "p.facts, p.scale { margin-top: 0.2em; margin-bottom: 0.2em; }\n"
           "p.scale { font-style: italic; }\n"
           "ul.ingredients, ol.steps { margin-top: 0.2em; margin-bottom: 0.2em; }\n"
           "li { margin-top: 0.15em; margin-bottom: 0.15em; }\n"
           "span.amount { font-weight: bold; }\n"
           "p.about { margin-top: 1em; font-size: small; }\n";
}
