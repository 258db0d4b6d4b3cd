// kitchenry-book show and categories, on books converted from the sample
// MealMaster file, recipe web pages, recipe managers' exports and a
// bold-title page.
#include "tool_run.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>
#include <string>

namespace {

// Books are made by running the tool's own convert command into the temporary directory, so these
// tests also cover conversion.
class RecipeCommandsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    // Converts the input into a book of that name; its path.
    QString convert(const QString& input, const char* book)
    {
        const QString path = dir_.path() + "/" + book;
        const ToolRun run = run_tool({"convert", input, path});
        // The failure is only recorded, and the path is returned anyway, so the test goes on and
        // the later checks report their own failures.
        EXPECT_EQ(run.exit_code, 0) << run.err;
        return path;
    }
    QString sample(const char* name) const { return QString(KITCHENRY_SAMPLES_DIR) + "/" + name; }
    // Writes the bytes exactly as given, so a test controls the encoding and the line endings of
    // its input.
    QString written(const char* name, const std::string& bytes) const
    {
        const QString path = dir_.path() + "/" + name;
        std::ofstream(path.toStdString(), std::ios::binary) << bytes;
        return path;
    }
    QString soups()
    {
        const std::string page = dir_.path().toStdString() + "/Soups.html";
        // There are three bold titles that start records: Leek Soup (index 0, with Serves,
        // ingredients and a method), Toast (index 1, a single line) and Pancakes (index 2,
        // ingredients but no serving count). The bold "Serves:", "Ingredients:" and "Method:" stay
        // inside Leek Soup.
        std::ofstream(page, std::ios::binary)
            << "<HTML><BODY>\n<B>Leek Soup</B><BR>\n<B>Serves:</B> 4<BR>\n<BR>\n<B>Ingredients:</B><BR>\n"
               "3 leeks, sliced<BR>\n30&nbsp;g butter<BR>\nsalt to taste<BR>\n<BR>\n<B>Method:</B><BR>\n"
               "Sweat the leeks.<BR>\nBlend.<BR>\n<B>Toast</B><BR>\nToast the bread.<BR>\n"
               "<B>Pancakes</B><BR>\nIngredients:<BR>\n2 eggs<BR>\n";
        return convert(QString::fromStdString(page), "Soups_1");
    }

    QTemporaryDir dir_;
};

}  // namespace

TEST_F(RecipeCommandsTest, CategoriesOfEveryKindOfBook)
{
    struct Case {
        QString input;
        const char* expected;
    };
    // Each input is a different format: a MealMaster sample, a folder of pages, a MasterCook
    // export with CRLF lines, and schema.org JSON. The expected lines are "category, tab, count",
    // sorted by name. For the JSON, the cuisine and the keywords count as categories too.
    const Case cases[] = {
        {sample("Teatime.mmf"), "Baking\t3\nBiscuits\t1\nBread\t2\nDesserts\t2\nFrench\t1\nFruit\t1\n"},
        {sample("pages"), "Baking\t1\nBritish\t1\nCake\t2\nItalian\t1\nMain course\t1\nSalad\t1\nTex-Mex\t1\n"
                          "Vegetarian\t1\n"},
        {written("crisp.mxp", "                     *  Exported from  MasterCook  *\r\n\r\n"
                              "                              Apple Crisp\r\n\r\n"
                              "Categories    : Desserts                         Fruit\r\n\r\n"
                              "  Amount  Measure       Ingredient -- Preparation Method\r\n"
                              "--------  ------------  --------------------------------\r\n"
                              "   4      cups          apples\r\n\r\nBake.\r\n"),
         "Desserts\t1\nFruit\t1\n"},
        {written("stew.json", R"({"@type": "Recipe", "name": "Stew", "recipeCategory": "Main course",)"
                              R"( "recipeCuisine": "Irish", "keywords": "winter"})"),
         "Irish\t1\nMain course\t1\nwinter\t1\n"},
    };
    for (const Case& c : cases) {
        const ToolRun run = run_tool({"categories", convert(c.input, "Book_1")});
        EXPECT_EQ(run.exit_code, 0) << run.err;
        EXPECT_EQ(run.out, c.expected) << c.input.toStdString();
        // Every case converts to the same name, Book_1, so the file is removed so that the next
        // case starts with no book at that path.
        QFile::remove(dir_.path() + "/Book_1");
    }
    const ToolRun none = run_tool({"categories", soups()});
    EXPECT_EQ(none.exit_code, 0);
    EXPECT_EQ(none.out, "") << "a bold-title book has none";
}

TEST_F(RecipeCommandsTest, ShowsARecipeScaledForTheServingsWanted)
{
    const QString book = soups();
    // Going from 4 servings to 6 is a factor of 1.5: 3 leeks become 4 1/2 and 30 g becomes 45 g.
    // "salt to taste" has no amount and stays as it is, and the method lines are copied unchanged.
    ToolRun run = run_tool({"show", book, "0", "--servings", "6"});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.out, "LEEK SOUP\nServes: 4\nscaled for 6, from 4\n\n"
                       "4 1/2 leeks, sliced\n45 g butter\nsalt to taste\n\nMethod:\nSweat the leeks.\nBlend.\n");

    run = run_tool({"show", convert(sample("Teatime.mmf"), "Teatime_2"), "1", "--scale", "1/2"});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    // The output is compared only up to the first blank line after "FOR THE TOPPING", so the rest
    // of the recipe is not fixed. The yield of 6 halves to 3.
    EXPECT_EQ(run.out.substr(0, run.out.find("\n\n", run.out.find("FOR THE TOPPING"))),
              "APPLE CRUMBLE\nYield: 6\nscaled for 3, from 6\n\nFOR THE FILLING:\n1/2 kg Bramley apples, peeled, "
              "cored and sliced\n1/2 tb Lemon juice\n25 g Light brown sugar\n1/2 ts Ground cinnamon\n"
              "FOR THE TOPPING:\n88 g Plain flour\n25 g Rolled oats\n50 g Cold butter, chilled and diced\n"
              "38 g Demerara sugar\n1/2 pn Salt");

    run = run_tool({"show", book, "1"});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.out, "TOAST\n\nToast the bread.\n") << "unscaled, a page without a list";

    // Pancakes has no yield, so the heading gives the factor instead: 2 eggs × 1.5 = 3 eggs.
    run = run_tool({"show", book, "2", "--scale", "1.5"});
    EXPECT_EQ(run.out, "PANCAKES\nscaled by 1 1/2\n\n3 eggs\n") << "no yield: scaled by the factor";

    // A page in Windows-1252 keeps its bytes in the book; shown in UTF-8.
    const QString page = written("dessert.html", "<B>Cr\xE8me Br\xFBl\xE9" "e</B><BR>\n<B>Serves:</B> 4<BR>\n"
                                                 "<B>Ingredients:</B><BR>\n4 \x9C" "ufs<BR>\n<B>Method:</B><BR>\n"
                                                 "Bake at 150\xB0" "C.<BR>\n");
    // The title is upper-cased, accented letters included, and the Windows-1252 bytes come out as
    // the same characters in UTF-8.
    run = run_tool({"show", convert(page, "Desserts_3"), "0"});
    EXPECT_EQ(run.out, "CR\u00c8ME BR\u00dbL\u00c9" "E\nServes: 4\n\n4 \u0153ufs\n\nMethod:\nBake at 150\u00b0" "C.\n");
}

TEST_F(RecipeCommandsTest, SaysWhyItCannotShowOrScale)
{
    const QString book = soups();
    struct Case {
        const char* what;
        QStringList arguments;
        int exit_code;
    };
    // Errors in values exit with 1 and one error line. Giving both --servings and --scale, or
    // leaving out the record number, is a usage error with exit code 2. Index 3 is past the book's
    // three records. Toast has no amounts to scale, and Pancakes can be scaled by a factor but not
    // to a number of servings.
    const Case cases[] = {
        {"no such record", {"show", book, "3"}, 1},
        {"not a number", {"show", book, "0", "--scale", "lots"}, 1},
        {"zero", {"show", book, "0", "--servings", "0"}, 1},
        {"nothing to scale", {"show", book, "1", "--scale", "2"}, 1},
        {"no yield to scale from", {"show", book, "2", "--servings", "2"}, 1},
        {"servings and scale", {"show", book, "0", "--servings", "2", "--scale", "2"}, 2},
        {"no record number", {"show", book}, 2},
    };
    for (const Case& c : cases) {
        const ToolRun run = run_tool(c.arguments);
        if (c.exit_code == 1)
            expect_one_error_line(run, c.what);
        else
            EXPECT_EQ(run.exit_code, 2) << c.what;
    }
}
