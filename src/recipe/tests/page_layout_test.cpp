// Stored pages of records without structure fields, read line by line,
// shown in the program's style and scaled.
#include "PageLayout.h"
#include "RecipeHtml.h"
#include "Servings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A page as the bold-title converter stores it.
const char* const leek_soup =
    "<P><BR>Serves: 4<BR><BR>Ingredients:<BR>3 leeks, washed and sliced<BR>30g butter<BR>"
    "a pinch of salt<BR><BR>For the top:<BR>1 1/2 c cream<BR><BR>Method:<BR>Sweat the leeks.<BR>"
    "Add the stock.<BR><BR>Serve hot.<BR><BR><BR></P>";

std::string kinds(const PageLayout& layout)
{
    std::string letters;
    for (const PageLine& line : layout.lines)
        letters += "btHyIgi"[static_cast<int>(line.kind)];
    return letters;
}

}  // namespace

TEST(PageLayoutTest, TellsTheLinesOfABoldTitlePage)
{
    const PageLayout layout = read_page_layout(leek_soup);
    ASSERT_TRUE(layout.in_lines);
    // blanks, yield, blank, Ingredients, 3 ingredients, blank, group,
    // ingredient, blank, heading, 2 text, blank, text, blanks
    EXPECT_EQ(kinds(layout), "bbybIiiibgibHttbtbbbb");
    EXPECT_EQ(layout.yield(), "Serves: 4");
    EXPECT_TRUE(layout.scalable());
    EXPECT_EQ(layout.lines[6].text, "30g butter");

    // The Ingredients heading and "For the top:" each start an ingredient group, and "Method:"
    // heads the one directions group.
    const Recipe recipe = page_recipe(layout);
    EXPECT_EQ(recipe.yield.str(), "Serves: 4");
    ASSERT_EQ(recipe.ingredients.size(), 2u);
    // Amount and unit are split even with no space between them, and a line with no amount leaves
    // both empty.
    EXPECT_EQ(recipe.ingredients[0].lines[1], Ingredient("30", "g", "butter"));
    EXPECT_EQ(recipe.ingredients[0].lines[2], Ingredient("", "", "a pinch of salt"));
    EXPECT_EQ(recipe.ingredients[1].heading.str(), "For the top:");
    ASSERT_EQ(recipe.directions.size(), 1u);
    EXPECT_EQ(recipe.directions[0].heading.str(), "Method:");
    ASSERT_EQ(recipe.directions[0].paragraphs.size(), 2u);
    // Text lines in a row join with a newline; the blank before "Serve hot." starts the second
    // paragraph.
    EXPECT_EQ(recipe.directions[0].paragraphs[0].str(), "Sweat the leeks.\nAdd the stock.");
}

TEST(PageLayoutTest, ScalesOnlyAListUnderAnIngredientsHeading)
{
    struct Case {
        const char* what;
        const char* page;
        bool in_lines;
        bool scalable;
    };
    // Scaling needs an Ingredients heading with amount lines under it: amounts after a blank and
    // words are outside the list, an amount inside a tag is not read, inline tags still leave the
    // page in lines, a page with its own list markup is not read as lines, and an empty page is
    // read as lines but has nothing to scale.
    const Case cases[] = {
        {"a bold-title page", leek_soup, true, true},
        {"amounts without a heading", "<P>2 eggs<BR>1 c milk<BR>Beat.</P>", true, false},
        {"a heading with no amounts under it", "<P>Ingredients:<BR>salt<BR>pepper</P>", true, false},
        {"the list ends at a blank line and words", "<P>Ingredients:<BR>salt<BR><BR>Bake 2 hours.<BR>3 times</P>",
         true, false},
        {"inline markup stays in lines", "<p><b>Ingredients:</b><br>2 <i>eggs</i></p>", true, true},
        {"an amount inside markup is left alone", "<P>Ingredients:<BR><B>2</B> eggs</P>", true, false},
        {"a page with lists of its own", "<p>Ingredients:</p><ul><li>2 eggs</li></ul>", false, false},
        {"an empty page", "", true, false},
    };
    for (const Case& c : cases) {
        const PageLayout layout = read_page_layout(c.page);
        EXPECT_EQ(layout.in_lines, c.in_lines) << c.what;
        EXPECT_EQ(layout.scalable(), c.scalable) << c.what;
    }
}

TEST(PageLayoutTest, ScaledLinesKeepUnitsTextAndEverythingElse)
{
    // One ingredient line in, the factor, the line out.
    struct Case {
        const char* line;
        double factor;
        const char* scaled;
    };
    // Fractions come out reduced and mixed (3/4 x 2 = 1 1/2, 3/16 x 2 = 3/8), a decimal comma is
    // read (1,5 x 2 = 3), both ends of a range scale, a unit glued on stays (250g x 0.5 = 125g),
    // and numbers in brackets, after words or joined by x are left alone, as are leading spaces.
    const Case cases[] = {
        {"2 eggs", 1.5, "3 eggs"},
        {"1 1/2 c flour", 2, "3 c flour"},
        {"3/16 c sugar", 2, "3/8 c sugar"},
        {"3/4 c milk", 2, "1 1/2 c milk"},
        {"0.25 l stock", 3, "0.75 l stock"},
        {"1,5 kg flour", 2, "3 kg flour"},
        {"2-3 cloves garlic", 2, "4-6 cloves garlic"},
        {"\xC2\xBD tsp salt", 3, "1 1/2 tsp salt"},
        {"1\xC2\xBD c oats", 2, "3 c oats"},
        {"250g butter", 0.5, "125g butter"},
        {"2 cans (14 oz) tomatoes", 2, "4 cans (14 oz) tomatoes"},
        {"salt to taste", 2, "salt to taste"},
        {"2x3 inch pan", 2, "2x3 inch pan"},
        {"  4 eggs", 0.5, "  2 eggs"},
    };
    for (const Case& c : cases) {
        // The direction after the line holds a number too and must come back unchanged, so only
        // the ingredient line may scale.
        const std::string page = std::string("<P>Ingredients:<BR>") + c.line + "<BR>Bake 2 hours.</P>";
        const std::string scaled = scaled_page(page, read_page_layout(page), c.factor);
        EXPECT_EQ(scaled, std::string("<P>Ingredients:<BR>") + c.scaled + "<BR>Bake 2 hours.</P>")
            << c.line << " x" << c.factor;
    }
}

TEST(PageLayoutTest, ShowsThePageInTheOneStyle)
{
    RecipePageOptions options;
    options.scale = 2;
    options.scale_note = "scaled for 8, from 4";
    // At scale 2 every amount doubles (3 to 6, 30 to 60, 1 1/2 to 3); the title's & is escaped,
    // the yield and the note open the page, and the stored headings become h2 and h3 as in a
    // structured page.
    const std::string body = page_layout_body("LEEK & POTATO", leek_soup, read_page_layout(leek_soup), options);
    EXPECT_EQ(body,
              "<div class=\"recipe\"><h1>LEEK &amp; POTATO</h1>"
              "<p class=\"facts\">Serves: 4</p><p class=\"scale\">scaled for 8, from 4</p>"
              "<h2>Ingredients:</h2><ul class=\"ingredients\">"
              "<li><span class=\"amount\">6</span> leeks, washed and sliced</li>"
              "<li><span class=\"amount\">60</span>g butter</li><li>a pinch of salt</li></ul>"
              "<h3>For the top:</h3><ul class=\"ingredients\"><li><span class=\"amount\">3</span> c cream</li></ul>"
              "<h2>Method:</h2><p>Sweat the leeks.<br/>Add the stock.</p><p>Serve hot.</p></div>");

    const char* const own = "<table><tr><td>As it is</td></tr></table>";
    // A page not read as lines, here a table, is put under the title as stored.
    EXPECT_EQ(page_layout_body("T", own, read_page_layout(own)),
              std::string("<div class=\"recipe\"><h1>T</h1>") + own + "</div>");
}

TEST(PageLayoutTest, MarksOnlyTheRecipesOwnWords)
{
    // The marker sees every text of the recipe and nothing of the page's own.
    RecipePageOptions options;
    options.scale_note = "scaled by 2";
    options.mark = [](std::string& html, std::string_view text) {
        html += '[';
        html += text;
        html += ']';
    };
    const char* const page = "<P>Ingredients:<BR>2 eggs</P>";
    // The amount and the rest of the line, with its leading space, are marked apart; the scale
    // note and every tag stay unmarked.
    EXPECT_EQ(page_layout_body("EGGS", page, read_page_layout(page), options),
              "<div class=\"recipe\"><h1>[EGGS]</h1><p class=\"scale\">scaled by 2</p><h2>[Ingredients:]</h2>"
              "<ul class=\"ingredients\"><li><span class=\"amount\">[2]</span>[ eggs]</li></ul></div>");

    Recipe recipe;
    recipe.title = "EGGS";
    recipe.yield = "2";
    recipe.ingredients = {{"", {"2 eggs"}}};
    const std::string body = recipe_page_body(recipe, options);
    EXPECT_NE(body.find("<b>Yield:</b> [2]"), std::string::npos) << body;
    // The structured page's own labels, Yield: and Ingredients, never reach the marker; the yield
    // value and the words do.
    EXPECT_NE(body.find("<h2>Ingredients</h2>"), std::string::npos) << "labels are not the recipe's";
    EXPECT_NE(body.find("<span class=\"amount\">[2]</span> [eggs]"), std::string::npos) << body;
}

TEST(ServingsTest, ReadsTheYieldAndSaysTheScale)
{
    struct Case {
        const char* yield;
        double number;
    };
    // The first number of the yield counts: the low end of a range, a mixed fraction as 1.5, and 0
    // when there is none.
    const Case cases[] = {
        {"4", 4},          {"4 servings", 4},    {"Serves: 6", 6}, {"6-8 portions", 6},
        {"Makes 1 1/2 loaves", 1.5}, {"\xC2\xBD cake", 0.5}, {"a few", 0}, {"", 0},
        {"Cr\xC3\xA8me for 2", 2},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(yield_number(c.yield), c.number) << c.yield;
    // With servings known, the note names the new count (1.5 x 4 = 6, 0.5 x 3 = 1 1/2); with 0 it
    // names only the factor.
    EXPECT_EQ(scale_note(1.5, 4), "scaled for 6, from 4");
    EXPECT_EQ(scale_note(0.5, 3), "scaled for 1 1/2, from 3");
    EXPECT_EQ(scale_note(0.5, 0), "scaled by 1/2");
}

TEST(PageLayoutTest, APageOfManyBlankLinesIsReadInOnePass)
{
    // Linear: half a million blank lines in a list must not take minutes.
    std::string page = "<P>Ingredients:<BR>1 egg";
    for (int n = 0; n < 500000; ++n)
        page += "<BR>";
    page += "2 eggs</P>";
    const PageLayout layout = read_page_layout(page);
    ASSERT_GE(layout.lines.size(), 2u);
    // Blanks followed by another amount line keep the list going, so 2 eggs is still an
    // ingredient; the test fails in practice only by running too long.
    EXPECT_EQ(layout.lines[layout.lines.size() - 2].kind, PageLine::Kind::ingredient) << "the list goes on";
}
