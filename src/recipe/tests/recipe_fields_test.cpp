/*
 * Checks how set_recipe_fields writes a Recipe into a NameTaggedRecord, one entry a line with tabs
 * between its parts and empty fields left out or cleared, and how recipe_from_record parses the
 * lines back. A record with only a title and page content reads as a bare title, and hand-written
 * fields must parse without a crash or loss.
 */
#include "RecipeFields.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string field(const NameTaggedRecord& record, std::string_view name)
{
    std::string_view value;
    return record.value(name, value) ? std::string(value) : std::string("(none)");
}

}  // namespace

TEST(RecipeFieldsTest, KeepsTheStructureOneEntryALineAndReadsItBack)
{
    Recipe recipe;
    recipe.title = "PIE";
    recipe.yield = "8 slices";
    recipe.servings = "8";
    recipe.prep_time = "30 min";
    // The tab in this heading and the newline in a paragraph come back as spaces, since tabs and
    // newlines split the stored entries.
    recipe.ingredients = {{"", {"6 apples", "1 c sugar"}}, {"FOR THE\tCRUST", {"2 c flour", "salt"}}};
    recipe.directions = {{"", {"Peel.", "Core."}, false}, {"Assembly", {"Fill.", "Bake\nhot."}, true}};
    recipe.categories = "Desserts, Pies\n Baking ,";
    recipe.keywords = "apple";
    recipe.language = "en";
    NameTaggedRecord record;
    record.set("TITLE", recipe.title);
    set_recipe_fields(recipe, record);

    // Categories are split at commas and newlines and trimmed, and the empty ones are dropped.
    EXPECT_EQ(field(record, recipe_field::categories), "Desserts\nPies\nBaking");
    // An ingredient line is amount, tab, unit, tab, text, even when the amount is empty; a line
    // with no tab is a group heading.
    EXPECT_EQ(field(record, recipe_field::ingredients),
              "6\t\tapples\n1\tc\tsugar\nFOR THE CRUST\n2\tc\tflour\n\t\tsalt");
    // A numbered group's paragraphs carry their number before the tab and an unnumbered group's an
    // empty one; the heading line has no tab.
    EXPECT_EQ(field(record, recipe_field::directions), "\tPeel.\n\tCore.\nAssembly\n1\tFill.\n2\tBake hot.");
    EXPECT_EQ(field(record, recipe_field::cuisine), "(none)") << "empty fields are left out";
    EXPECT_TRUE(has_recipe_fields(record.view()));

    const Recipe back = recipe_from_record(record.view());
    EXPECT_EQ(back.title.str(), "PIE");
    EXPECT_EQ(back.yield.str(), "8 slices");
    EXPECT_EQ(back.categories.str(), "Desserts\nPies\nBaking");
    ASSERT_EQ(back.ingredients.size(), 2u);
    EXPECT_EQ(back.ingredients[1].heading.str(), "FOR THE CRUST");
    EXPECT_EQ(back.ingredients[1].lines[0], Ingredient("2", "c", "flour"));
    EXPECT_EQ(back.ingredients[1].lines[1], Ingredient("", "", "salt"));
    ASSERT_EQ(back.directions.size(), 2u);
    EXPECT_FALSE(back.directions[0].numbered);
    EXPECT_EQ(back.directions[1].heading.str(), "Assembly");
    EXPECT_TRUE(back.directions[1].numbered);
    EXPECT_EQ(back.directions[1].paragraphs[1].str(), "Bake hot.");
}

TEST(RecipeFieldsTest, ARecordFilledAgainKeepsNothingOfTheRecipeBefore)
{
    // Readers fill one record recipe after recipe.
    Recipe first;
    first.yield = "8 slices";
    first.categories = "Desserts";
    first.ingredients = {{"", {"6 apples"}}};
    Recipe second;
    second.servings = "2";
    NameTaggedRecord record;
    set_recipe_fields(first, record);
    // The second recipe leaves yield, categories and ingredients empty, so they must be removed,
    // not kept from the first.
    set_recipe_fields(second, record);
    for (const std::string_view name : {recipe_field::yield, recipe_field::categories, recipe_field::ingredients})
        EXPECT_EQ(field(record, name), "(none)") << name;
    EXPECT_EQ(field(record, recipe_field::servings), "2");
}

TEST(RecipeFieldsTest, ARecordWithoutStructureIsOnlyItsTitle)
{
    NameTaggedRecord record;
    record.set("TITLE", "SOUP");
    record.set("CONTENT", "<P>Boil.</P>");
    EXPECT_FALSE(has_recipe_fields(record.view()));
    const Recipe recipe = recipe_from_record(record.view());
    EXPECT_EQ(recipe.title.str(), "SOUP");
    EXPECT_TRUE(recipe.ingredients.empty());
    EXPECT_TRUE(recipe.directions.empty());
    EXPECT_TRUE(field_lines(record.view(), recipe_field::categories).empty());
}

TEST(RecipeFieldsTest, DamagedFieldsReadAsWhatTheySay)
{
    // Fields written by hand or by another program: no crash, nothing lost.
    NameTaggedRecord record;
    // Position counts, not content: "salt\t" has a tab, so it is an ingredient whose amount is
    // salt, while the lines of only a tab or nothing are skipped, which leaves two ingredients.
    record.set("INGREDIENTS", "1\tc\n\t\n\nsalt\t");
    record.set("DIRECTIONS", "\t\n7\tx");
    const Recipe recipe = recipe_from_record(record.view());
    ASSERT_EQ(recipe.ingredients.size(), 1u);
    ASSERT_EQ(recipe.ingredients[0].lines.size(), 2u);
    EXPECT_EQ(recipe.ingredients[0].lines[0], Ingredient("1", "c", ""));
    EXPECT_EQ(recipe.ingredients[0].lines[1], Ingredient("salt", "", ""));
    ASSERT_EQ(recipe.directions.size(), 1u);
    ASSERT_EQ(recipe.directions[0].paragraphs.size(), 1u);
    // A paragraph with a number before its tab makes the group numbered.
    EXPECT_TRUE(recipe.directions[0].numbered);
}
