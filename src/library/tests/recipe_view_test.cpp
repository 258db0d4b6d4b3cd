// The recipe a record gives to the viewer, printing and the book tool:
// laid out in one style, scaled, marked.
#include "RecipeView.h"

#include "page_display.h"
#include "search_marks.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// As a MealMaster import writes it: the page and the fields beside it.
NameTaggedRecord crumble()
{
    NameTaggedRecord record;
    record.set("TITLE", "APPLE CRUMBLE");
    record.set("CONTENT", "<P><B>Yield:</B> 4</P><P><B>Ingredients</B><BR>1 kg apples<BR>1/4 c sugar<BR>"
                          "salt</P><P><B>Directions</B></P><P>Bake 1 hour.</P>");
    record.set("YIELD", "4");
    // Fields are tab separated (amount, unit, name), one line each. "\t\tsalt" has no amount and
    // no unit, so scaling leaves it alone.
    record.set("INGREDIENTS", "1\tkg\tapples\n1/4\tc\tsugar\n\t\tsalt");
    record.set("DIRECTIONS", "\tBake 1 hour.");
    record.set("CATEGORIES", "Desserts");
    return record;
}

// As the bold-title page converter writes it: a page and nothing more.
NameTaggedRecord leek_soup()
{
    NameTaggedRecord record;
    record.set("TITLE", "LEEK SOUP");
    record.set("CONTENT", "<P><BR>Serves: 4<BR><BR>Ingredients:<BR>3 leeks<BR>salt<BR><BR>Method:<BR>"
                          "Sweat the leeks with salt.<BR></P>");
    return record;
}

// Gives back the page a record carries, so scaled records can be compared as plain text.
std::string content(const NameTaggedRecord& record)
{
    zstring value;
    record.get("CONTENT", value);
    return value.str();
}

// The text a matched word becomes on the viewer page, between the open and close search marks.
std::string marked(const char* word)
{
    return std::string(search_mark_open) + word + search_mark_close;
}

}  // namespace

TEST(RecipeViewTest, StructuredAndPageRecordsScaleAlike)
{
    struct Case {
        const char* what;
        NameTaggedRecord record;
        bool from_fields;
        double yield;
        const char* scaled_content;  // at 1.5
    };
    NameTaggedRecord unscalable;
    unscalable.set("TITLE", "TOAST");
    unscalable.set("CONTENT", "<P>Serves: 1<BR>Toast the bread.</P>");
    // At a factor of 1.5, a yield of 4 becomes 6. The amounts 1 kg, 1/4 c and 3 leeks become 1 1/2
    // kg, 3/8 c and 4 1/2 leeks. The toast has no ingredient list, so its page is returned
    // untouched with no note.
    const Case cases[] = {
        {"structured", crumble(), true, 4,
         "<P><I>scaled for 6, from 4</I></P><P><B>Yield:</B> 4</P><P><B>Ingredients</B><BR>1 1/2 kg apples<BR>"
         "3/8 c sugar<BR>salt</P><P><B>Directions</B></P><P>Bake 1 hour.</P>"},
        {"bold title", leek_soup(), false, 4,
         "<P><I>scaled for 6, from 4</I></P><P><BR>Serves: 4<BR><BR>Ingredients:<BR>4 1/2 leeks<BR>salt<BR><BR>"
         "Method:<BR>Sweat the leeks with salt.<BR></P>"},
        {"no ingredient list", unscalable, false, 1, "<P>Serves: 1<BR>Toast the bread.</P>"},
    };
    for (const Case& c : cases) {
        // Only the MealMaster-style record, with its separate fields, is shown from its fields;
        // the other two are shown from their page.
        EXPECT_EQ(ShownFromFields(c.record.view()), c.from_fields) << c.what;
        const RecipeScaling scaling = ScalingOf(c.record.view());
        // Only the case without an ingredient list is expected to be unscalable.
        EXPECT_EQ(scaling.scalable, std::string(c.what) != "no ingredient list") << c.what;
        // The yield is read from the YIELD field or from the page's "Serves:" line alike.
        EXPECT_DOUBLE_EQ(scaling.yield, c.yield) << c.what;
        EXPECT_EQ(content(ScaledRecord(c.record.view(), 1.5)), c.scaled_content) << c.what;
        // A factor of 1 must give back the page exactly, without a "scaled for" note.
        EXPECT_EQ(content(ScaledRecord(c.record.view(), 1)), content(c.record)) << c.what << ": unscaled";
    }
}

TEST(RecipeViewTest, TheViewerPageIsStyledScaledAndMarkedInTheRecipesText)
{
    // A factor of 2 on a yield of 4 gives "scaled for 8, from 4", and 1 kg becomes a "2" in an
    // amount span. Of the three search words, only "apples" in the recipe's text may be marked.
    const std::string structured = RecipeViewPage(crumble().view(), {"apples", "Ingredients", "amount"}, 2).str();
    EXPECT_EQ(structured.rfind("<HTML><HEAD><STYLE", 0), 0u);
    EXPECT_NE(structured.find("<h1>APPLE CRUMBLE</h1>"), std::string::npos);
    EXPECT_NE(structured.find("<p class=\"scale\">scaled for 8, from 4</p>"), std::string::npos);
    EXPECT_NE(structured.find("<span class=\"amount\">2</span> kg " + marked("apples")), std::string::npos)
        << structured;
    EXPECT_NE(structured.find("<h2>Ingredients</h2>"), std::string::npos) << "a label of the page is not marked";
    // "amount" occurs only as the span's class name, so marking must leave markup alone.
    EXPECT_EQ(structured.find(marked("amount")), std::string::npos) << "nor is a tag";

    // With no factor given, the page is laid out unscaled.
    const std::string page = RecipeViewPage(leek_soup().view(), {"salt", "LEEK"}).str();
    EXPECT_NE(page.find("<h1>" + marked("LEEK") + " SOUP</h1>"), std::string::npos) << page;
    EXPECT_NE(page.find("<li>" + marked("salt") + "</li>"), std::string::npos) << page;
    // "LEEK" marks "leek" inside "leeks": matching ignores case and word ends, and the mark keeps
    // the text's own case.
    EXPECT_NE(page.find("<p>Sweat the " + marked("leek") + "s with " + marked("salt") + ".</p>"), std::string::npos)
        << page;
    EXPECT_EQ(page.find("scaled"), std::string::npos) << "unscaled, nothing says so";

    NameTaggedRecord bare;
    bare.set("OTHER", "x");
    // A record without CONTENT gives a styled page whose heading and body both carry the error
    // text.
    const std::string error = RecipeViewPage(bare.view(), {}).str();
    EXPECT_NE(error.find("<h1>Error: Field not found!</h1><p>Error: Field not found!</p>"), std::string::npos)
        << error;
}

TEST(RecipeViewTest, ThePlainRecipeOfAPage)
{
    // A page record is parsed from its text: "Serves: 4" becomes the yield, and "3 leeks" splits
    // into amount "3", no unit and name "leeks".
    const Recipe recipe = RecordRecipe(leek_soup().view());
    EXPECT_EQ(recipe.title.str(), "LEEK SOUP");
    EXPECT_EQ(recipe.yield.str(), "Serves: 4");
    ASSERT_EQ(recipe.ingredients.size(), 1u);
    EXPECT_EQ(recipe.ingredients[0].lines[0], Ingredient("3", "", "leeks"));
    ASSERT_EQ(recipe.directions.size(), 1u);
    EXPECT_EQ(recipe.directions[0].paragraphs[0].str(), "Sweat the leeks with salt.");
    // A structured record is read from its tab-separated INGREDIENTS lines instead.
    EXPECT_EQ(RecordRecipe(crumble().view()).ingredients[0].lines[1], Ingredient("1/4", "c", "sugar"));
}

TEST(RecipeViewTest, ALongPageIsLaidOutAsFarAsTheViewerShowsItAndSaysSo)
{
    // Blank lines the style drops, then words past what is read.
    std::string content;
    // The loop builds at least three times the display limit of "<BR>" before "the end". The
    // layout stops reading at the limit, so the page stays under it and the note still appears.
    while (content.size() < 3 * page_display_limit)
        content += "<BR>";
    content += "the end";
    NameTaggedRecord record;
    record.set("TITLE", "LONG");
    record.set("CONTENT", zstring(content));
    const std::string page = RecipeViewPage(record.view(), {}).str();
    EXPECT_LT(page.size(), page_display_limit);
    EXPECT_EQ(page.find("the end"), std::string::npos);
    EXPECT_NE(page.find(shortened_note), std::string::npos) << "the part shown whole still says it is a part";
}
