// kitchenry-book convert, run as the program people run.
#include "Common.h"
#include "crypt.h"
#include "format_samples.h"
#include "text_files.h"
#include "tool_run.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <fstream>
#include <string>

namespace {

// Runs the tool's convert command with the given arguments and collects its exit code, stdout and
// stderr.
ToolRun convert(const QStringList& arguments)
{
    return run_tool(QStringList{"convert"} + arguments);
}

class ConvertCommandTest : public ::testing::Test {
protected:
    std::string path(const char* name) const { return dir_.path().toStdString() + "/" + name; }
    QString qpath(const char* name) const { return QString::fromStdString(path(name)); }

    // Binary mode keeps the \r\n line ends exactly as the test writes them.
    void write(const char* name, const std::string& bytes) { std::ofstream(path(name), std::ios::binary) << bytes; }

    // Loads a written book and joins each record's TITLE in record order, each followed by ';'.
    // One string comparison then checks both the titles and their order; a failed load is reported
    // but does not stop the test.
    std::string titles(const char* name)
    {
        BookDatabase book;
        File file(path(name).c_str());
        EXPECT_TRUE(book.Load(file));
        std::string out;
        for (const RecordView record : book.records()) {
            zstring title;
            record.get("TITLE", title);
            out += title.str() + ";";
        }
        return out;
    }

    QTemporaryDir dir_;
};

}  // namespace

TEST_F(ConvertCommandTest, WritesALibraryBookInPageOrder)
{
    // Three bold headings give three recipes. One uses a lower-case <b>, so the case of the tag
    // does not matter.
    write("Soups.html", "<HTML><BODY>\r\n<B>Leek Soup</B>\r\nServes 4\r\n<B>Ingredients:</B> leeks\r\n"
                        "<b>Fish Soup</b>\r\nCod &amp; dill\r\n<B>Borscht</B>\r\nBeets");
    const ToolRun run = convert({qpath("Soups.html"), qpath("Soups_3")});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    // The number printed on stdout is the count of recipes written into the book.
    EXPECT_EQ(run.out, "3\n");
    EXPECT_TRUE(run.err.empty());

    BookDatabase book;
    File file(path("Soups_3").c_str());
    ASSERT_TRUE(book.Load(file));
    // A new book gets the default key and no header items.
    EXPECT_EQ(book.key().str(), default_book_key());
    EXPECT_EQ(book.header().item_count(), 0u);
    ASSERT_EQ(book.record_count(), 3u);
    zstring content;
    book.record(1).get("CONTENT", content);
    // The body between two headings becomes one <P> with its line ends as <BR>. The &amp; entity
    // leaves a gap, which is why two spaces stand between Cod and dill.
    EXPECT_EQ(content.str(), "<P><BR>Cod  dill<BR></P>");
    EXPECT_EQ(titles("Soups_3"), "LEEK SOUP;FISH SOUP;BORSCHT;");
    // Convert writes the .best and .meta side files next to the book as well.
    EXPECT_EQ(read_text(path("Soups_3.best")), "0 ");
    EXPECT_EQ(read_text(path("Soups_3.meta")), "0 ");
}

TEST_F(ConvertCommandTest, RefusesAnExistingBookUnlessToldToReplaceIt)
{
    write("a.html", "<B>One</B>1");
    write("b.html", "<B>Two</B>2<B>Three</B>3");
    ASSERT_EQ(convert({qpath("a.html"), qpath("Book_1")}).exit_code, 0);
    // A mark file for the old book, which --replace must not carry over to the new recipes.
    write("Book_1.best", "1 2 5 \tBEST1 1");
    const std::string before = read_text(path("Book_1"));

    const ToolRun refused = convert({qpath("b.html"), qpath("Book_1")});
    EXPECT_EQ(refused.exit_code, 1);
    EXPECT_TRUE(refused.out.empty());
    EXPECT_NE(refused.err.find("already exists"), std::string::npos) << refused.err;
    // The refusal leaves the book and its side file byte for byte as they were.
    EXPECT_EQ(read_text(path("Book_1")), before);
    EXPECT_EQ(read_text(path("Book_1.best")), "1 2 5 \tBEST1 1");

    const ToolRun replaced = convert({"--replace", qpath("b.html"), qpath("Book_1")});
    EXPECT_EQ(replaced.exit_code, 0) << replaced.err;
    EXPECT_EQ(replaced.out, "2\n");
    EXPECT_EQ(titles("Book_1"), "TWO;THREE;");
    EXPECT_EQ(read_text(path("Book_1.best")), "0 ") << "the old marks belonged to other recipes";
}

TEST_F(ConvertCommandTest, ReportsThePageErrorAndWritesNothing)
{
    const ToolRun missing = convert({qpath("missing.html"), qpath("Book_2")});
    EXPECT_EQ(missing.exit_code, 1);
    EXPECT_TRUE(missing.out.empty());
    EXPECT_EQ(missing.err, "kitchenry-book: " + path("missing.html") + ": File Not Found.\n");
    EXPECT_FALSE(QFile::exists(qpath("Book_2")));

    // A missing book name or a third path is a usage error (exit 2), apart from exit 1 for input
    // that cannot be read.
    EXPECT_EQ(convert({qpath("missing.html")}).exit_code, 2);
    EXPECT_EQ(convert({qpath("a"), qpath("b"), qpath("c")}).exit_code, 2);
}

// An empty name (an unset variable in a script) names no file, not the
// working folder, however many recipes that folder holds.
TEST_F(ConvertCommandTest, AnEmptyNameIsNoFile)
{
    write("page.html", "<b>Leek Soup</b> Leeks.");
    const QString before = QDir::currentPath();
    // The working folder now holds a recipe page, so an empty name read as that folder would
    // convert it. The old folder is restored before the checks.
    ASSERT_TRUE(QDir::setCurrent(dir_.path()));
    const ToolRun no_input = convert({"", qpath("Book_2")});
    const ToolRun no_book = convert({qpath("page.html"), ""});
    const ToolRun no_book_replaced = convert({qpath("page.html"), "", "--replace"});
    QDir::setCurrent(before);
    // The empty input name fails in open_input. The empty book name fails with "Invalid file
    // name." whether or not --replace is given.
    EXPECT_EQ(no_input.err, "kitchenry-book: : File Not Found.\n");
    EXPECT_EQ(no_input.exit_code, 1);
    EXPECT_FALSE(QFile::exists(qpath("Book_2")));
    for (const ToolRun& run : {no_book, no_book_replaced}) {
        EXPECT_EQ(run.exit_code, 1);
        EXPECT_EQ(run.err, "kitchenry-book: : Invalid file name.\n");
    }
}

TEST_F(ConvertCommandTest, TellsTheInputApartByItsContent)
{
    // The names say nothing true: the content decides.
    write("recipes.html", "Archive of the list\r\n\r\nMMMMM----- Recipe via Meal-Master (tm) v8.05\r\n"
                          "      Title: Cr\xE8me Caramel\r\n\r\n      4    Eggs\r\n\r\n  Bake.\r\nMMMMM\r\n");
    write("page.mmf", "<html><script type=\"application/ld+json\">{\"@type\":\"Recipe\",\"name\":\"Tea\","
                      "\"recipeIngredient\":[\"1 bag\"]}</script><B>Not a title</B></html>");
    ASSERT_TRUE(QDir(dir_.path()).mkdir("pages"));
    write("pages/2.htm", "<div itemscope itemtype=\"https://schema.org/Recipe\"><b itemprop=name>Scones</b></div>");
    write("pages/1.html", "<script type=\"application/ld+json\">[{\"@type\":\"Recipe\",\"name\":\"Jam\"}]</script>");

    // The .html name holds MealMaster text, so one recipe is found and its title comes back
    // upper-cased.
    const ToolRun mealmaster = convert({qpath("recipes.html"), qpath("Old_4")});
    EXPECT_EQ(mealmaster.exit_code, 0) << mealmaster.err;
    EXPECT_EQ(mealmaster.out, "1\n");
    EXPECT_EQ(titles("Old_4"), "CR\xC8ME CARAMEL;");

    // The .mmf name holds a page with a JSON-LD recipe. The JSON-LD recipe is taken, and the bold
    // text is not made a title.
    const ToolRun page = convert({qpath("page.mmf"), qpath("Tea_5")});
    EXPECT_EQ(page.exit_code, 0) << page.err;
    EXPECT_EQ(titles("Tea_5"), "TEA;");
    BookDatabase book;
    File file(path("Tea_5").c_str());
    ASSERT_TRUE(book.Load(file));
    zstring content;
    book.record(0).get("CONTENT", content);
    // The recipeIngredient list becomes an Ingredients section of the content.
    EXPECT_EQ(content.str(), "<P><B>Ingredients</B><BR>1 bag</P>");

    const ToolRun folder = convert({qpath("pages"), qpath("Pages_6")});
    EXPECT_EQ(folder.exit_code, 0) << folder.err;
    EXPECT_EQ(folder.out, "2\n");
    // JAM comes before SCONES, following the file names 1.html then 2.htm rather than the order
    // the files were written. One page is JSON-LD and the other microdata.
    EXPECT_EQ(titles("Pages_6"), "JAM;SCONES;");
}

TEST_F(ConvertCommandTest, NoRecipeNoBook)
{
    write("notes.txt", "A shopping list: eggs, milk.\n");
    const ToolRun run = convert({qpath("notes.txt"), qpath("Notes_1")});
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_TRUE(run.out.empty());
    EXPECT_EQ(run.err, "kitchenry-book: No recipe found in " + path("notes.txt") +
                           " (formats tried: MealMaster; page of bold titles).\n");
    // Neither a book nor any side file starting with Notes_1 is left behind.
    EXPECT_TRUE(QDir(dir_.path()).entryList({"Notes_1*"}).isEmpty());

    ASSERT_TRUE(QDir(dir_.path()).mkdir("library"));
    // import with no recipe fails the same way and writes nothing into the library, hidden files
    // included.
    const ToolRun import = run_tool({"import", qpath("notes.txt"), qpath("library"), "Notes", "1"});
    EXPECT_EQ(import.exit_code, 1);
    EXPECT_TRUE(QDir(qpath("library")).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(ConvertCommandTest, AMixedFolderGivesOneBookOfEveryRecipe)
{
    ASSERT_TRUE(QDir(dir_.path()).mkdir("mixed"));
    write("mixed/1-bold.html", "<B>Leek Soup</B>\r\nleeks\r\n<B>Pea Soup</B>\r\npeas");
    write("mixed/2-mealmaster.mmf", "MMMMM----- Recipe via Meal-Master (tm) v8.05\n      Title: Scones\n\n"
                                    "      2 c  Flour\n\n  Bake.\nMMMMM\n");
    write("mixed/3-json-ld.html", "<script type=\"application/ld+json\">{\"@type\":\"Recipe\",\"name\":\"Jam\"}</script>");
    write("mixed/4-mastercook.mxp", "                     *  Exported from  MasterCook  *\r\n\r\n"
                                    "                              Apple Crisp\r\n\r\n"
                                    "  Amount  Measure       Ingredient -- Preparation Method\r\n"
                                    "--------  ------------  --------------------------------\r\n"
                                    "   4      cups          apples\r\n\r\nBake.\r\n");
    write("mixed/5-notes.txt", "Nothing here.\n");
    const ToolRun run = convert({qpath("mixed"), qpath("Mixed_1")});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    // Five recipes come from four files. The file without recipes is named in one warning line,
    // while the exit stays 0.
    EXPECT_EQ(run.out, "5\n");
    EXPECT_EQ(titles("Mixed_1"), "LEEK SOUP;PEA SOUP;SCONES;JAM;APPLE CRISP;");
    EXPECT_EQ(run.err, "kitchenry-book: " + path("mixed") + ": 1 file held no recipe: 5-notes.txt.\n");
}

TEST_F(ConvertCommandTest, TheFormatCanBeForced)
{
    write("page.html", "<script type=\"application/ld+json\">{\"@type\":\"Recipe\",\"name\":\"Tea\"}</script>"
                       "<B>Bold One</B>x");
    // Forcing html takes the bold title and ignores the JSON-LD recipe that the content alone
    // would have chosen.
    const ToolRun forced = convert({"--format", "html", qpath("page.html"), qpath("Bold_1")});
    EXPECT_EQ(forced.exit_code, 0) << forced.err;
    EXPECT_EQ(titles("Bold_1"), "BOLD ONE;");

    // --format may follow the paths. An unknown name is a usage error whose message lists every
    // format name.
    const ToolRun unknown = convert({qpath("page.html"), qpath("Bad_1"), "--format", "pdf"});
    EXPECT_EQ(unknown.exit_code, 2);
    EXPECT_EQ(unknown.err, "kitchenry-book: --format takes paprika, mycookbook, json, mastercook-xml, gourmet, "
                           "krecipes, mastercook, mealmaster, schema or html.\n");
    // --format as the last argument, with no name after it, is also a usage error.
    EXPECT_EQ(convert({qpath("page.html"), qpath("Bad_1"), "--format"}).exit_code, 2);
    EXPECT_FALSE(QFile::exists(qpath("Bad_1")));

    // A folder read in one format finds no MealMaster file here.
    const ToolRun folder = convert({"--format", "mealmaster", dir_.path(), qpath("Bad_2")});
    // With a forced format the message lists only that one format as tried.
    EXPECT_EQ(folder.exit_code, 1);
    EXPECT_EQ(folder.err, "kitchenry-book: No recipe found in " + dir_.path().toStdString() +
                              " (formats tried: MealMaster).\n");
    EXPECT_FALSE(QFile::exists(qpath("Bad_2")));
}

TEST_F(ConvertCommandTest, TheSampleFileAndPagesGiveEveryRecipe)
{
    const QString samples = KITCHENRY_SAMPLES_DIR;
    const ToolRun mealmaster = convert({samples + "/Teatime.mmf", qpath("Teatime_4")});
    EXPECT_EQ(mealmaster.exit_code, 0) << mealmaster.err;
    // All five recipes of the sample MealMaster file, in file order.
    EXPECT_EQ(titles("Teatime_4"),
              "CR\xC8ME BR\xDBL\xC9\x45;APPLE CRUMBLE;SCOTTISH SHORTBREAD;CHEESE SCONES;BROWN SODA BREAD;");

    const ToolRun pages = convert({samples + "/pages", qpath("Pages_4")});
    EXPECT_EQ(pages.exit_code, 0) << pages.err;
    EXPECT_EQ(titles("Pages_4"),
              "WEEKNIGHT BEAN CHILI;STICKY GINGERBREAD;LEMON DRIZZLE CAKE;BASIL PESTO;SUMMER PASTA SALAD;");
}

TEST_F(ConvertCommandTest, ConvertsEachRecipeManagersExportByItsContent)
{
    // Every sample export is converted onto the same book with --replace, so no run is refused.
    // Each must give its exact recipe count and nothing on stderr.
    for (const SampleFile& sample : write_format_samples(dir_.path())) {
        const ToolRun run = convert({qpath(sample.name), qpath("Export_1"), "--replace"});
        EXPECT_EQ(run.exit_code, 0) << sample.name << ": " << run.err;
        EXPECT_EQ(run.out, std::to_string(sample.recipes) + "\n") << sample.name;
        EXPECT_EQ(run.err, "") << sample.name;
    }

    // What a damaged file gives is kept, and the damage is said.
    write("cut.mx2", QByteArray(mx2_sample).left(QByteArray(mx2_sample).indexOf("<RcpE name=\"Toast\">")).toStdString());
    const ToolRun cut = convert({qpath("cut.mx2"), qpath("Cut_1")});
    EXPECT_EQ(cut.exit_code, 0) << cut.err;
    EXPECT_EQ(cut.out, "1\n");
    // rfind at position 0 checks that stderr starts with this prefix. The line number that follows
    // is not pinned.
    EXPECT_EQ(cut.err.rfind("kitchenry-book: " + path("cut.mx2") + ": The file is damaged at line", 0), 0u) << cut.err;
}
