/*
 * Tests set_recipe_record and recipe_content, which turn a Recipe into an upper-cased TITLE and
 * HTML CONTENT. The expected strings fix the layout. Times share one line. Each ingredient group
 * is a paragraph, with headings in italics. Numbered sections get "1.", "2." before their
 * paragraphs. The description is italic, with newlines as <BR>. The remaining fields come last,
 * one per line.
 */
#include "RecipePage.h"

#include <gtest/gtest.h>

TEST(RecipePageTest, LaysOutEveryPartInOrder)
{
    Recipe recipe;
    recipe.title = "Apple Pie";
    recipe.yield = "8 slices";
    recipe.prep_time = "30 min";
    recipe.total_time = "1 h 30 min";
    // Each group is a heading and its lines; an empty heading is the unnamed first group.
    recipe.ingredients = {{"", {"6 apples", "1 c sugar"}}, {"FOR THE CRUST", {"2 c flour"}}};
    // Each section is a heading, its paragraphs and whether they are numbered.
    recipe.directions = {{"", {"Peel the apples."}, false}, {"Assembly", {"Fill.", "Bake."}, true}};
    recipe.description = "Grandmother's pie.\nBest warm.";
    recipe.categories = "Desserts";
    recipe.author = "Ann";
    recipe.source = "https://example.org/pie";

    SafeNameTaggedRecord record;
    set_recipe_record(recipe, record);
    zstring title, content;
    record.get("TITLE", title);
    record.get("CONTENT", content);
    EXPECT_EQ(title.str(), "APPLE PIE");
    EXPECT_EQ(content.str(),
              "<P><B>Yield:</B> 8 slices | <B>Prep:</B> 30 min | <B>Total:</B> 1 h 30 min</P>"
              "<P><B>Ingredients</B><BR>6 apples<BR>1 c sugar</P>"
              "<P><I>FOR THE CRUST</I><BR>2 c flour</P>"
              "<P><B>Directions</B></P><P>Peel the apples.</P>"
              "<P><I>Assembly</I></P><P>1. Fill.</P><P>2. Bake.</P>"
              "<P><I>Grandmother's pie.<BR>Best warm.</I></P>"
              "<P><B>Categories:</B> Desserts<BR><B>Author:</B> Ann<BR><B>Source:</B> https://example.org/pie</P>");
}

TEST(RecipePageTest, AFirstGroupWithAHeadingStandsUnderTheIngredientsHeading)
{
    Recipe recipe;
    recipe.ingredients = {{"DOUGH", {"1 c flour"}}, {"", {"salt"}}};
    // A heading on the first group puts the Ingredients heading in a paragraph of its own. The
    // unnamed group after it is a plain paragraph.
    EXPECT_EQ(recipe_content(recipe).str(),
              "<P><B>Ingredients</B></P><P><I>DOUGH</I><BR>1 c flour</P><P>salt</P>");
    EXPECT_EQ(recipe_content(Recipe()).str(), "") << "an empty recipe has an empty page";
}

TEST(RecipePageTest, TheServingsAreShownBesideTheYield)
{
    Recipe recipe;
    recipe.servings = "4";
    EXPECT_EQ(recipe_content(recipe).str(), "<P><B>Servings:</B> 4</P>");
    recipe.yield = "1 loaf";
    // Once a yield is set, the servings follow it on the same line, after " | ".
    EXPECT_EQ(recipe_content(recipe).str(), "<P><B>Yield:</B> 1 loaf | <B>Servings:</B> 4</P>");
}

TEST(RecipePageTest, OnlyWhatWouldBeReadAsMarkupIsEscaped)
{
    // Printing shows entities as they stand, so text that reads as itself
    // is left alone.
    struct Case {
        const char* text;
        const char* html;
    };
    // In these cases, "<" becomes "&lt;" only before a letter, "/", "!" or "?"; a lone "<" or one
    // before a space stays. "&" becomes "&amp;" only where it starts an entity ending in ";". High
    // bytes pass through.
    const Case cases[] = {
        {"salt & pepper; AT&T", "salt & pepper; AT&T"},
        {"bake < 5 min, > 2 min", "bake < 5 min, > 2 min"},
        {"<b>bold</b> <!-- x --> <?php", "&lt;b>bold&lt;/b> &lt;!-- x --> &lt;?php"},
        {"&amp; &#233; &x", "&amp;amp; &amp;#233; &x"},
        {"one\ntwo", "one<BR>two"},
        {"caf\xE9 <", "caf\xE9 <"},
    };
    for (const Case& c : cases) {
        Recipe recipe;
        recipe.description = c.text;
        EXPECT_EQ(recipe_content(recipe).str(), std::string("<P><I>") + c.html + "</I></P>") << c.text;
    }
}
