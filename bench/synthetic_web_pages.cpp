/*
 * Writes a folder of saved recipe web pages. Each page is built in memory from site chrome, one
 * recipe given twice (as JSON-LD and as visible lists) and a footer of comments, then written
 * atomically as its own file. Every page draws from one word sequence seeded once, so page i
 * depends on all pages before it. Most of each page is text around the recipe: CSS rules, script
 * lines, menus and comments.
 */
#include "synthetic_web_pages.h"

#include "file.h"
#include "synthetic_page.h"
#include "synthetic_words.h"

#include <filesystem>

namespace {

// Its length sets the range of every draw, so editing this list changes every page.
const char* const words_of_pages[] = {
    "flour", "butter", "sugar", "salt", "pepper", "onion", "garlic", "tomato", "carrot", "celery",
    "cream", "milk", "egg", "lemon", "thyme", "parsley", "rice", "beans", "stock", "olive",
    "cr\xC3\xA8me", "pur\xC3\xA9\x65", "saut\xC3\xA9", "jalape\xC3\xB1o", "stir", "bake", "simmer", "gently",
};

std::string sentence(SyntheticWords& words, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i) {
        // Single spaces between words and a final period: sentence(words, 18) is 18 words and one
        // period.
        text += i ? " " : "";
        text += words.next();
    }
    return text + ".";
}

// What a site puts around a recipe: style sheets, scripts, menus.
void append_site(std::string& page, SyntheticWords& words)
{
    page += "<style>\n";
    for (int rule = 0; rule < 300; ++rule)
        page += ".c" + std::to_string(rule) + " > li:hover { margin: 0 " + std::to_string(rule % 9) + "px; }\n";
    page += "</style>\n<script>\n";
    for (int line = 0; line < 400; ++line)
        page += "if (a" + std::to_string(line) + " < b && c > d) { track(\"<b>" + words.next() + "</b>\"); }\n";
    page += "</script>\n</head><body><nav><ul>";
    for (int item = 0; item < 150; ++item)
        page += "<li class=\"menu\"><a href=\"/category/" + std::string(words.next()) + "\">" + words.next() +
                "</a></li>\n";
    page += "</ul></nav><!-- advertisement -->\n";
}

void append_recipe(std::string& page, unsigned index, SyntheticWords& words)
{
    const std::string title = "Recipe " + std::to_string(index) + " " + words.next() + " " + words.next();
    std::string ingredients, steps, visible_ingredients, visible_steps;
    for (int i = 0; i < 14; ++i) {
        // This line, with its entity, goes only into the JSON array. The visible item draws a
        // fresh name, so the two forms of a recipe differ. Amounts cycle 1 to 4 (i = 5 gives 2).
        const std::string line = std::to_string(i % 4 + 1) + " cup " + words.next() + " &amp; " + words.next();
        ingredients += std::string(i ? "," : "") + "\"" + line + "\"";
        visible_ingredients += "<li class=\"ingredient\"><span class=\"amount\">" + std::to_string(i % 4 + 1) +
                               " cup</span>\n<span class=\"name\">" + words.next() + "</span></li>\n";
    }
    for (int i = 0; i < 10; ++i) {
        const std::string text = sentence(words, 18);
        // Each step's text is shared by the JSON step and the visible item. A comma goes before
        // every element but the first.
        steps += std::string(i ? "," : "") + "{\"@type\":\"HowToStep\",\"text\":\"" + text + "\"}";
        visible_steps += "<li><p>" + text + "</p></li>\n";
    }
    // A graph of a page node and a recipe node with fixed times, yield, category and cuisine,
    // holding the 14 ingredients and 10 steps built above.
    page += "<script type=\"application/ld+json\">{\"@context\":\"https://schema.org\",\"@graph\":["
            "{\"@type\":\"WebPage\",\"name\":\"" + title + "\"},{\"@type\":\"Recipe\",\"name\":\"" + title +
            "\",\"description\":\"" + sentence(words, 30) + "\",\"recipeYield\":[\"4\",\"4 servings\"],"
            "\"prepTime\":\"PT15M\",\"cookTime\":\"PT1H\",\"totalTime\":\"PT1H15M\",\"recipeCategory\":\"Dinner\","
            "\"recipeCuisine\":\"French\",\"keywords\":\"" + words.next() + ", " + words.next() + "\","
            "\"author\":{\"@type\":\"Person\",\"name\":\"Ann Cook\"},\"recipeIngredient\":[" + ingredients +
            "],\"recipeInstructions\":[" + steps + "]}]}</script>\n";
    // The visible article: the title as a heading, a 60-word introduction and both lists.
    page += "<article><h1>" + title + "</h1><p>" + sentence(words, 60) + "</p><ul>" + visible_ingredients +
            "</ul><ol>" + visible_steps + "</ol></article>\n";
}

void append_footer(std::string& page, SyntheticWords& words)
{
    page += "<footer>";
    // 120 comments of 25 words each make up a large share of every page.
    for (int i = 0; i < 120; ++i)
        page += "<p class=\"comment\">" + sentence(words, 25) + "</p>\n";
    page += "</footer></body></html>\n";
}

}  // namespace

bool write_synthetic_web_pages(const std::string& folder)
{
    std::error_code ec;
    // The error is not checked; only the writes below decide the result.
    std::filesystem::create_directories(folder, ec);
    // Seeded once for the whole folder, not per page.
    SyntheticWords words(words_of_pages, 20261214);
    for (unsigned i = 0; i < synthetic_web_page_count; ++i) {
        std::string page = "<!DOCTYPE html><html><head><title>Recipe " + std::to_string(i) + "</title>\n";
        append_site(page, words);
        append_recipe(page, i, words);
        append_footer(page, words);
        // Names run from recipe-1000 to recipe-1199, all four digits, so they sort in page order.
        // The first failed write returns false and leaves the earlier pages in place.
        if (!write_file_atomically((folder + "/recipe-" + std::to_string(1000 + i) + ".html").c_str(), page))
            return false;
    }
    return true;
}

std::string synthetic_web_pages_path(const std::string& book)
{
    return beside_book(book, "synthetic_web_pages");
}
