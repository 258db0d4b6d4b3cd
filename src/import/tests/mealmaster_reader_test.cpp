#include "MealMasterReader.h"
#include "recipe_description.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>
#include <string>
#include <vector>

namespace {

const std::string header = "MMMMM----- Recipe via Meal-Master (tm) v8.05\n";

// An ingredient in its columns: the amount right-aligned in 7, a space, the
// unit in 2, a space, the text.
std::string ingredient(const std::string& amount, const std::string& unit, const std::string& text)
{
    std::string line = std::string(7 - amount.size(), ' ') + amount + " " + unit + std::string(2 - unit.size(), ' ') +
                       " " + text;
    return line.erase(line.find_last_not_of(' ') + 1);
}

// Two ingredients side by side: the second one from column 42.
std::string side_by_side(const std::string& left, const std::string& right)
{
    return left + std::string(41 - left.size(), ' ') + right;
}

std::string lines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

class MealMasterReaderTest : public ::testing::Test {
protected:
    std::string write(const std::string& bytes)
    {
        const std::string path = dir_.filePath("recipes.mmf").toStdString();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    std::vector<std::string> read(const std::string& bytes)
    {
        MealMasterReader reader;
        zstring message;
        EXPECT_TRUE(reader.open(File(write(bytes).c_str()), message)) << message.str();
        std::vector<std::string> recipes;
        Recipe recipe;
        while (reader.next_recipe(recipe) && recipes.size() < 100)
            recipes.push_back(describe(recipe));
        EXPECT_FALSE(reader.next_recipe(recipe)) << "the end stays the end";
        EXPECT_EQ(reader.bytes_read(), reader.total_bytes());
        return recipes;
    }

    QTemporaryDir dir_;
};

}  // namespace

TEST_F(MealMasterReaderTest, ReadsTheColumnsOfIngredients)
{
    struct Case {
        const char* what;
        std::vector<std::string> ingredient_lines;
        const char* ingredients;
    };
    const Case cases[] = {
        {"amount, unit and text, any of them blank",
         {"      1 c  Flour", "  1 1/2 ts Baking powder", "      2    Eggs", "           Salt", "    1/2 lb"},
         "ingredients: 1 c Flour; 1 1/2 ts Baking powder; 2 Eggs; Salt; 1/2 lb"},
        {"a line whose text starts with - continues the ingredient before it",
         {ingredient("3", "tb", "Butter; softened and"), ingredient("", "", "-cut into cubes"),
          ingredient("", "", "-"), ingredient("1", "", "Onion")},
         "ingredients: 3 tb Butter; softened and cut into cubes; 1 Onion"},
        {"a continuation before any ingredient is an ingredient of its own",
         {ingredient("", "", "-a pinch of salt")},
         "ingredients: a pinch of salt"},
        {"two columns are read down the left one, then down the right one",
         {side_by_side(ingredient("1", "c", "Flour"), ingredient("2", "tb", "Sugar")),
          side_by_side(ingredient("2", "", "Eggs"), ingredient("1/2", "ts", "Salt")),
          ingredient("1", "c", "Milk")},
         "ingredients: 1 c Flour; 2 Eggs; 1 c Milk; 2 tb Sugar; 1/2 ts Salt"},
        {"the right column starts by continuing the last ingredient of the left one",
         {side_by_side(ingredient("1", "c", "Ricotta;"), ingredient("", "", "-or dry white wine")),
          side_by_side(ingredient("", "", "-well drained"), ingredient("2", "c", "Oil")),
          side_by_side(ingredient("4", "tb", "Marsala"), ingredient("", "", "Sprinkles"))},
         "ingredients: 1 c Ricotta; well drained; 4 tb Marsala or dry white wine; 2 c Oil; Sprinkles"},
        {"a right column with nothing on the left",
         {ingredient("1", "c", "Flour"), std::string(41, ' ') + ingredient("2", "", "Limes")},
         "ingredients: 1 c Flour; 2 Limes"},
        {"a long single ingredient that runs past column 42 stays one",
         {ingredient("1", "c", "Whole-milk ricotta cheese, drained overnight"),
          ingredient("2", "c", "Chocolate") + std::string(23, ' ') + "(see note)"},
         "ingredients: 1 c Whole-milk ricotta cheese, drained overnight; 2 c Chocolate (see note)"},
        {"groups head their ingredients, in both separator styles",
         {ingredient("1", "", "Egg"), "MMMMM-----------------------FOR THE SAUCE---------------------------",
          ingredient("1", "c", "Cream"), "", "------------------------------GLAZE------------------------------",
          side_by_side(ingredient("1", "c", "Sugar"), ingredient("1", "tb", "Water"))},
         "ingredients: 1 Egg | ingredients[FOR THE SAUCE]: 1 c Cream | ingredients[GLAZE]: 1 c Sugar; 1 tb Water"},
        {"blank lines may stand among the ingredients",
         {ingredient("1", "", "Egg"), "", "  ", ingredient("1", "c", "Milk")},
         "ingredients: 1 Egg; 1 c Milk"},
    };
    for (const Case& c : cases) {
        const std::string text = header + "      Title: Test\n\n" + lines(c.ingredient_lines) + "\n  Mix.\nMMMMM\n";
        EXPECT_EQ(read(text), std::vector<std::string>{"Test | " + std::string(c.ingredients) + " | directions: Mix."})
            << c.what;
    }
}

TEST_F(MealMasterReaderTest, ReadsTheHeaderAndTheDirections)
{
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> recipes;
    };
    const Case cases[] = {
        {"header fields with their leading spaces; wrapped lines join, blank lines part paragraphs",
         "---------- Recipe via Meal-Master (tm) v8.02\n \n      Title:  Pancakes \n Categories: Breakfast, Quick\n"
         "      Yield: 4 servings\n \n      1 c  Flour\n \n  Whisk the flour\n  with the milk.\n \n  Fry.\n-----\n",
         {"Pancakes | yield 4 servings | ingredients: 1 c Flour | directions: Whisk the flour with the milk. / Fry. | "
          "categories Breakfast, Quick"}},
        {"Servings instead of Yield; the category None is none",
         header + "Title: Tea\nCategories: None\n  Servings: 2\n\n  Brew.\nMMMMM\n",
         {"Tea | yield 2 | directions: Brew."}},
        {"a heading among the directions heads the paragraphs after it",
         header + "      Title: Pie\n\n      1    Crust\n\n  Heat the oven.\n"
                  "MMMMM-----------------------FILLING---------------------------\n  Stir.\n\n  Fill.\nMMMMM\n",
         {"Pie | ingredients: 1 Crust | directions: Heat the oven. | directions[FILLING]: Stir. / Fill."}},
        {"a recipe with no ingredients",
         header + "      Title: Toast\n\n  Toast the bread.\nMMMMM\n",
         {"Toast | directions: Toast the bread."}},
        {"whatever stands between recipes is skipped",
         "From: someone@example.org\nSubject: recipes\n\n      1 c  Flour\nMMMMM\n-----\n" + header +
             "Title: One\n\n  A.\nMMMMM\n\nArchive note: part 2 follows\n" + header + "Title: Two\n\n  B.\nMMMMM\n",
         {"One | directions: A.", "Two | directions: B."}},
        {"a recipe cut off by the next header keeps what it holds",
         header + "Title: Cut\n\n      1    Egg\n\n  Beat\n" + header + "Title: Whole\n\n  Stir.\nMMMMM\n",
         {"Cut | ingredients: 1 Egg | directions: Beat", "Whole | directions: Stir."}},
        {"a recipe cut off by the end of the file keeps what it holds",
         header + "Title: Last\n\n      2    Eggs\n           -beaten",
         {"Last | ingredients: 2 Eggs beaten"}},
        {"a header with nothing after it gives no recipe",
         header + header + "Title: Real\n\n  Go.\nMMMMM\n" + header,
         {"Real | directions: Go."}},
        {"a file without recipes", "Just some text.\nMMMMM\n", {}},
        {"an empty file", "", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(read(c.text), c.recipes) << c.what;
}

TEST_F(MealMasterReaderTest, LineEndsAndEncodingsLeaveTheBytes)
{
    const std::string unix_text = header + "      Title: Cr\xE8me br\xFBl\xE9\x65\n\n    100 g  Sucre\n\n"
                                           "  Cuire \xE0 150\xB0\x43.\nMMMMM\n";
    std::string windows_text;
    for (const char c : unix_text)
        windows_text += c == '\n' ? std::string("\r\n") : std::string(1, c);
    const std::vector<std::string> expected = {
        "Cr\xE8me br\xFBl\xE9\x65 | ingredients: 100 g Sucre | directions: Cuire \xE0 150\xB0\x43."};
    EXPECT_EQ(read(unix_text), expected);
    EXPECT_EQ(read(windows_text), expected);

    // A UTF-8 byte order mark before the first header, and tabs and zero
    // bytes in a line, which read as spaces.
    EXPECT_EQ(read("\xEF\xBB\xBF" + header + "Title: Cr\xC3\xA8me\n\n  Mix\tand" + std::string(1, '\0') + "stir.\nMMMMM\n"),
              std::vector<std::string>{"Cr\xC3\xA8me | directions: Mix and stir."});
}

TEST_F(MealMasterReaderTest, RecordsHoldTheTitleInCapitalsAndThePage)
{
    MealMasterReader reader;
    zstring message;
    ASSERT_TRUE(reader.open(File(write(header + "Title: Cr\xE8me & <b>\n\n      1 c  Cream\n\n  Chill.\nMMMMM\n").c_str()),
                            message));
    SafeNameTaggedRecord record;
    ASSERT_TRUE(reader.next(record));
    zstring title, content;
    record.get("TITLE", title);
    record.get("CONTENT", content);
    EXPECT_EQ(title.str(), "CR\xC8ME & <B>");
    EXPECT_EQ(content.str(), "<P><B>Ingredients</B><BR>1 c Cream</P><P><B>Directions</B></P><P>Chill.</P>");
    EXPECT_FALSE(reader.next(record));
}

TEST_F(MealMasterReaderTest, OpenReportsAMissingFile)
{
    MealMasterReader reader;
    zstring message;
    EXPECT_FALSE(reader.open(File(dir_.filePath("missing.mmf").toStdString().c_str()), message));
    EXPECT_EQ(message.str(), "File Not Found.");
    SafeNameTaggedRecord record;
    EXPECT_FALSE(reader.next(record));
}

TEST_F(MealMasterReaderTest, AVeryLongLineIsCutNotHeld)
{
    const std::string long_line(200000, 'x');
    EXPECT_EQ(read(header + "Title: Long\n\n  " + long_line + "\n  End.\nMMMMM\n"),
              std::vector<std::string>{"Long | directions: " + std::string(65535 - 2, 'x') + " End."});
}
