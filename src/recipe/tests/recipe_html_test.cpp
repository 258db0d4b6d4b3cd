/*
 * Checks the HTML that recipe_page_body writes from a structured recipe: the exact markup for a
 * sample, scaled amounts with their note, and that every page, even one for an odd or empty
 * recipe, parses as XML.
 */
#include "RecipeHtml.h"

#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

// The &, the angle brackets and the & in the source link must come out escaped, both in text and
// in the href.
Recipe pie()
{
    Recipe recipe;
    recipe.title = "APPLE & PEAR PIE";
    recipe.yield = "4 servings";
    recipe.prep_time = "30 min";
    recipe.ingredients = {{"", {"1 1/2 c flour", "salt to taste"}}, {"FOR <THE> TOP", {"3/16 c sugar"}}};
    recipe.directions = {{"", {"Mix.", "Bake."}, true}, {"Serving", {"Warm or cold."}, false}};
    recipe.categories = "Desserts\nPies";
    recipe.source = "https://example.org/pie?a=1&b=2";
    return recipe;
}

}  // namespace

TEST(RecipeHtmlTest, LaysOutTheStructureAsOnePage)
{
    // Facts are joined by a character entity, categories stored one a line are shown
    // comma-separated, and each ingredient's amount gets its own span.
    EXPECT_EQ(recipe_page_body(pie()),
              "<div class=\"recipe\"><h1>APPLE &amp; PEAR PIE</h1>"
              "<p class=\"facts\"><b>Yield:</b> 4 servings &#183; <b>Prep:</b> 30 min</p>"
              "<h2>Ingredients</h2><ul class=\"ingredients\"><li><span class=\"amount\">1 1/2</span> c flour</li>"
              "<li>salt to taste</li></ul><h3>FOR &lt;THE&gt; TOP</h3><ul class=\"ingredients\">"
              "<li><span class=\"amount\">3/16</span> c sugar</li></ul>"
              "<h2>Directions</h2><ol class=\"steps\"><li>Mix.</li><li>Bake.</li></ol><h3>Serving</h3>"
              "<p>Warm or cold.</p><p class=\"about\"><b>Categories:</b> Desserts, Pies<br/><b>Source:</b> "
              "<a href=\"https://example.org/pie?a=1&amp;b=2\">https://example.org/pie?a=1&amp;b=2</a></p></div>");
}

TEST(RecipeHtmlTest, ScalesAmountsAndSaysSo)
{
    RecipePageOptions options;
    options.scale = 2;
    options.scale_note = "scaled for 8, from 4";
    options.title = false;
    // Only amounts scale (1 1/2 x 2 = 3, 3/16 x 2 = 3/8), a line without one stays as it is, and
    // with title off no h1 is written.
    const std::string body = recipe_page_body(pie(), options);
    EXPECT_NE(body.find("<p class=\"scale\">scaled for 8, from 4</p>"), std::string::npos);
    EXPECT_NE(body.find("<span class=\"amount\">3</span> c flour"), std::string::npos);
    EXPECT_NE(body.find("<span class=\"amount\">3/8</span> c sugar"), std::string::npos);
    EXPECT_NE(body.find("<li>salt to taste</li>"), std::string::npos);
    EXPECT_EQ(body.find("<h1>"), std::string::npos);
}

TEST(RecipeHtmlTest, EveryPageIsWellFormed)
{
    Recipe odd = pie();
    odd.title = "\"<b>\"";
    odd.description = "two\nlines & more";
    odd.source = "a book, page 3";
    odd.ingredients.push_back({"", {}});
    odd.directions.push_back({"", {}, true});
    for (const Recipe& recipe : {pie(), odd, Recipe()}) {
        // XML is stricter than HTML, so an unclosed tag, an unescaped character or a br without
        // its slash is reported here.
        QXmlStreamReader xml(QByteArray::fromStdString(recipe_page_body(recipe)));
        while (!xml.atEnd())
            xml.readNext();
        EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString() << recipe_page_body(recipe);
    }
}
