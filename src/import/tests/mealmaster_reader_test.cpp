/*
 * Tests MealMasterReader end to end. Each case writes text to a temporary file, reads every recipe
 * and compares each recipe's one-line form from describe(). The helpers build ingredient lines in
 * the fixed columns the reader parses. The fixture's read() also checks that next_recipe stays
 * false once it has ended and that bytes_read has reached total_bytes. Table-driven cases cover
 * ingredient columns, header fields, directions, text between recipes, line ends, code pages, the
 * stored record, a missing file and an overlong line. CodePageSigns and dos_to_utf8 are tested
 * directly as well.
 */
#include "MealMasterReader.h"
#include "recipe_description.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>
#include <string>
#include <vector>

namespace {

// The MMMMM-style header line that opens a recipe; cases that test the dashed style spell their
// own header out.
const std::string header = "MMMMM----- Recipe via Meal-Master (tm) v8.05\n";

// An ingredient in its columns: the amount right-aligned in 7, a space, the
// unit in 2, a space, the text.
std::string ingredient(const std::string& amount, const std::string& unit, const std::string& text)
{
    // amount must be at most 7 characters and unit at most 2, because the padding counts are
    // unsigned. For example, ingredient("1", "c", "Flour") gives six spaces, "1 c", two spaces and
    // "Flour", which is "      1 c  Flour".
    std::string line = std::string(7 - amount.size(), ' ') + amount + " " + unit + std::string(2 - unit.size(), ' ') +
                       " " + text;
    // Trailing blanks go, so an empty text leaves no padding after the unit. An all-blank line
    // becomes "": find_last_not_of gives npos, and npos + 1 wraps to 0.
    return line.erase(line.find_last_not_of(' ') + 1);
}

// Two ingredients side by side: the second one from column 42.
std::string side_by_side(const std::string& left, const std::string& right)
{
    // Pads left to 41 characters so the right ingredient starts in column 42; left must be at most
    // 41 long. "      1 c  Flour" (16 characters) gets 25 spaces.
    return left + std::string(41 - left.size(), ' ') + right;
}

// Ends every line, the last one too, with "\n"; an empty list gives "".
std::string lines(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

// Each test gets its own temporary directory, and every write() reuses one file name there,
// overwriting the one before.
class MealMasterReaderTest : public ::testing::Test {
protected:
    std::string write(const std::string& bytes)
    {
        const std::string path = dir_.filePath("recipes.mmf").toStdString();
        // Binary mode keeps "\r\n" and zero bytes exactly as given. The unnamed stream is flushed
        // and closed at the end of this statement, before the reader opens the path.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    std::vector<std::string> read(const std::string& bytes)
    {
        MealMasterReader reader;
        zstring message;
        // A failed open is reported with the reader's message, but the reading below still runs.
        EXPECT_TRUE(reader.open(File(write(bytes).c_str()), message)) << message.str();
        std::vector<std::string> recipes;
        Recipe recipe;
        // The cap of 100 turns a reader that never reports its end into a failed comparison
        // instead of a hang.
        while (reader.next_recipe(recipe) && recipes.size() < 100)
            recipes.push_back(describe(recipe));
        // A further call after the first false must stay false rather than start over or return a
        // stale recipe.
        EXPECT_FALSE(reader.next_recipe(recipe)) << "the end stays the end";
        // Once everything is read, progress must meet the total, for an empty file too.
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
    // Expected strings list ingredients in reading order. With two columns, the whole left column
    // comes first, then the right one. A "-" line at the top of the right column joins the last
    // left-hand ingredient, which is why "or dry white wine" follows "Marsala". A lone "-" line
    // adds nothing.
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
        // Wraps each case in a whole recipe: header, title, blank line, the ingredient lines, a
        // blank line, one direction line and the end marker. So every expectation is "Test | ... |
        // directions: Mix.".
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
         {"Tea | servings 2 | directions: Brew."}},
        {"other programs' header lines are kept, each as its own line, and the ingredients still follow",
         header + "      Title: Stew\n       Tags: hearty, winter\nContributor: Ann Cook\n     Source: The Cook's Book\n"
                  "       Date: 12 May 1999\n  Copyright: none\n Categories: Mains\n      Yield: 4 bowls\n"
                  "  Prep Time: 20 min\n\n      2 lb Beef\n           Salt: to taste\n\n  Brown the beef.\nMMMMM\n",
         {"Stew | yield 4 bowls | prep 20 min | ingredients: 2 lb Beef; Salt: to taste | directions: Brown the beef."
          " | description Date: 12 May 1999\nCopyright: none | categories Mains | keywords hearty, winter"
          " | author Ann Cook | source The Cook's Book"}},
        {"a line of directions ending with the forced break ':' ends there",
         header + "      Title: Pie\n\n  Make the crust:\n  flour, butter and water\n  Chill. Then fill:\n"
                  "  apples\n  sugar\nMMMMM\n",
         {"Pie | directions: Make the crust: / flour, butter and water Chill. Then fill: / apples sugar"}},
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
    // Comparing the whole list catches extra or missing recipes as well as wrong contents.
    for (const Case& c : cases)
        EXPECT_EQ(read(c.text), c.recipes) << c.what;
}

TEST_F(MealMasterReaderTest, LineEndsAndEncodingsLeaveTheBytes)
{
    // Its high bytes are not DOS code page signs, so the recipe's text is expected back byte for
    // byte.
    const std::string unix_text = header + "      Title: Cr\xE8me br\xFBl\xE9\x65\n\n    100 g  Sucre\n\n"
                                           "  Cuire \xE0 150\xB0\x43.\nMMMMM\n";
    std::string windows_text;
    // Builds the same recipe with every "\n" turned into "\r\n", so both line ends must give
    // identical descriptions.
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

// The DOS recipe must come out converted to UTF-8, while the Windows-1252 recipe's bytes are left
// unchanged.
TEST_F(MealMasterReaderTest, TheDosCodePageIsToldApartAndReadAsUtf8)
{
    // The same recipe in the DOS code page (437) and in Windows-1252:
    // "Crème brûlée", "½ c Crème fraîche", "150°C".
    const std::string dos = header + "      Title: Cr\x8Ame br\x96l\x82\x65\n\n      1 c  Cr\x8Ame fra\x8C\x63he\n\n"
                                     "  Cuire \x85 150\xF8\x43 jusqu'\x85 ce que \x87\x61 prenne.\nMMMMM\n";
    const std::string windows = header + "      Title: Cr\xE8me br\xFBl\xE9\x65\n\n      1 c  Cr\xE8me fra\xEE\x63he\n\n"
                                         "  Cuire \xE0 150\xB0\x43 jusqu'\xE0 ce que \xE7\x61 prenne.\nMMMMM\n";
    EXPECT_EQ(read(dos), std::vector<std::string>{"Cr\xC3\xA8me br\xC3\xBBl\xC3\xA9\x65 | ingredients: 1 c Cr\xC3\xA8me "
                                                  "fra\xC3\xAE\x63he | directions: Cuire \xC3\xA0 150\xC2\xB0\x43 "
                                                  "jusqu'\xC3\xA0 ce que \xC3\xA7\x61 prenne."});
    EXPECT_EQ(read(windows), std::vector<std::string>{"Cr\xE8me br\xFBl\xE9\x65 | ingredients: 1 c Cr\xE8me fra\xEE\x63he"
                                                      " | directions: Cuire \xE0 150\xB0\x43 jusqu'\xE0 ce que \xE7\x61 "
                                                      "prenne."});
    // Each recipe of a file is told apart on its own: an archive may join
    // recipes from many programs.
    EXPECT_EQ(read(dos + windows).size(), 2u);
    // The second recipe of the joined file equals the Windows recipe read alone, so the DOS
    // verdict on the first recipe does not carry over.
    EXPECT_EQ(read(dos + windows)[1], read(windows)[0]);
}

// Each case gets a fresh CodePageSigns, fed one text through add() and judged by is_dos().
TEST(CodePageSignsTest, WeighsTheBytesOnlyOneCodePageExplains)
{
    struct Case {
        const char* what;
        const char* text;
        bool dos;
    };
    const Case cases[] = {
        {"plain ASCII", "Stir well.", false},
        {"UTF-8", "Cr\xC3\xA8me br\xC3\xBBl\xC3\xA9\x65", false},
        {"Windows-1252 letters", "Cr\xE8me br\xFBl\xE9\x65", false},
        {"DOS letters", "Cr\x8Ame br\x96l\x82\x65", true},
        {"the DOS degree sign after a number", "Bake at 350 \xF8\x46.", true},
        {"the Windows-1252 degree sign and fraction", "Bake at 180\xB0\x43 for 1\xBD hours.", false},
        {"Windows-1252 quotes and dashes around words", "\x93" "Best\x94 pie \x96 don\x92t miss it\x85", false},
        {"a German low quote", "\x84Kuchen\x93 mit Sahne", false},
        {"more DOS signs than Windows ones", "\x82t\x82 \x85 la cr\x8Ame; 100\xF8 \xE9l", true},
    };
    for (const Case& c : cases) {
        CodePageSigns signs;
        signs.add(c.text);
        EXPECT_EQ(signs.is_dos(), c.dos) << c.what;
    }
    // ASCII bytes pass through unchanged, and each high byte here becomes a two-byte UTF-8
    // sequence.
    EXPECT_EQ(dos_to_utf8("Cr\x8Ame \xAB c, 180\xF8"), "Cr\xC3\xA8me \xC2\xBD c, 180\xC2\xB0");
}

// next() fills a tagged record. TITLE is upper-cased, the high byte included, and its markup
// characters stay as typed. CONTENT holds the HTML recipe page.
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
    // The file holds one recipe, so a second next() fails.
    EXPECT_FALSE(reader.next(record));
}

TEST_F(MealMasterReaderTest, OpenReportsAMissingFile)
{
    MealMasterReader reader;
    zstring message;
    // A path in the temporary directory that was never written.
    EXPECT_FALSE(reader.open(File(dir_.filePath("missing.mmf").toStdString().c_str()), message));
    EXPECT_EQ(message.str(), "File Not Found.");
    SafeNameTaggedRecord record;
    // After a failed open, next() returns false instead of reading.
    EXPECT_FALSE(reader.next(record));
}

TEST_F(MealMasterReaderTest, AVeryLongLineIsCutNotHeld)
{
    const std::string long_line(200000, 'x');
    // The expected 65533 x's are the first 65535 bytes of the line less its two-space indent. The
    // rest of the line is dropped, and the next line still joins as " End.".
    EXPECT_EQ(read(header + "Title: Long\n\n  " + long_line + "\n  End.\nMMMMM\n"),
              std::vector<std::string>{"Long | directions: " + std::string(65535 - 2, 'x') + " End."});
}
