/*
 * Checks how open_recipe_source picks a reader for a file or a folder. detect_recipe_formats lists
 * the formats a file's content allows, in order. Reading with no format given tries them in that
 * order until one yields recipes, while a format passed in is the only one tried. The fixture
 * writes each input into a temporary folder and reads it back as capitalised titles through
 * source_titles. Folder sources are checked for name order, skipped entries, byte counts before
 * and after reading, and the files that gave nothing; the last case shows a reused record is
 * emptied between recipes.
 */
#include "RecipeFolderSource.h"
#include "RecipeSourceFactory.h"
#include "source_titles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <fstream>
#include <string>
#include <vector>

namespace {

// A minimal recipe in the mealmaster format whose title reads back as TEA; later cases wrap it in
// mail headers, a pre block or a trailing line.
const char* const mealmaster = "MMMMM----- Recipe via Meal-Master (tm) v8.05\n Title: Tea\n\n  Brew.\nMMMMM\n";
// The only recipe on this page is in a JSON-LD script typed Recipe and there are no bold tags, so
// only the schema reader can find it.
const char* const json_ld_page =
    "<html><script type=\"application/ld+json\">{\"@type\": \"Recipe\", \"name\": \"Tea\"}</script></html>";

// Each test gets a fresh QTemporaryDir, which is removed with the fixture, so files from one test
// never reach another.
class RecipeSourceTest : public ::testing::Test {
protected:
    std::string write(const std::string& name, const std::string& bytes)
    {
        const std::string path = dir_.filePath(QString::fromStdString(name)).toStdString();
        // Binary mode keeps the bytes unchanged. The temporary stream is closed at the end of the
        // statement, so the file is complete before the path is returned. Writing a name again
        // replaces the file.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    // The titles the input gives, read in the format (null: by its content).
    std::vector<std::string> read(const std::string& path, const RecipeFormat* format = nullptr)
    {
        zstring message;
        const std::unique_ptr<RecipeSource> source = open_recipe_source(File(path.c_str()), format, message);
        // A failed open reports its message but still returns an empty list, so the caller's title
        // check runs and fails alongside it.
        EXPECT_TRUE(source) << message.str();
        return source ? source_titles(*source) : std::vector<std::string>{};
    }

    QTemporaryDir dir_;
};

std::vector<std::string> names(const std::vector<const RecipeFormat*>& formats)
{
    // Compares detected formats by name, in the order detection gave them.
    std::vector<std::string> names;
    for (const RecipeFormat* format : formats)
        names.push_back(format->name);
    return names;
}

}  // namespace

TEST_F(RecipeSourceTest, TriesTheFormatsTheContentAllowsUntilOneFindsARecipe)
{
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> formats;
        std::vector<std::string> titles;
    };
    // Mail headers before a recipe still allow mealmaster. A recipe inside pre is read as a page
    // and gives nothing. A '<' in a mealmaster recipe adds schema and html as candidates, but
    // mealmaster is tried first and wins. JSON-LD of another type gives way to the bold titles.
    // The last case puts the script after 3 << 20 = 3145728 spaces, so detection has to look that
    // far into the file.
    const Case cases[] = {
        {"MealMaster after mail headers", "From: a@b.example\r\n\r\n" + std::string(mealmaster),
         {"mealmaster", "html"}, {"TEA"}},
        {"plain text without markup", "Nothing but text.\n", {"mealmaster", "html"}, {}},
        {"a page with bold titles", "<HTML><B>Soup</B>Hot</HTML>", {"schema", "html"}, {"SOUP"}},
        {"a page showing a MealMaster recipe is a page", "<pre>\n" + std::string(mealmaster) + "</pre>",
         {"schema", "html"}, {}},
        {"a MealMaster recipe with a \"<\" in it", std::string(mealmaster) + "Serves < 4\n", {"mealmaster", "schema", "html"},
         {"TEA"}},
        {"JSON-LD typed Recipe", json_ld_page, {"schema", "html"}, {"TEA"}},
        {"JSON-LD of something else gives way to bold titles",
         "<script type='application/ld+json'>{\"@type\":\"Organization\"}</script><B>x</B>", {"schema", "html"},
         {"X"}},
        {"a script type written with entities",
         "<script type=\"application&#x2F;ld&#x2B;json\">{\"@type\":\"Recipe\",\"name\":\"Tea\"}</script>",
         {"schema", "html"}, {"TEA"}},
        {"microdata", "\xEF\xBB\xBF <div itemscope itemtype=\"https://SCHEMA.org/Recipe\"><b itemprop=name>Pie</b>",
         {"schema", "html"}, {"PIE"}},
        {"hRecipe", "<div class=\"hrecipe\"><h2 class=\"fn\">Stew</h2></div>", {"schema", "html"}, {"STEW"}},
        {"recipe data far into a page",
         "<html>" + std::string(3 << 20, ' ') +
             "<script type=application/ld+json>[{\"@type\":\"Recipe\",\"name\":\"Far\"}]</script>",
         {"schema", "html"}, {"FAR"}},
    };
    for (const Case& c : cases) {
        // Every case reuses one file name, so each write replaces the previous input.
        const std::string path = write("input.txt", c.bytes);
        EXPECT_EQ(names(detect_recipe_formats(path.c_str())), c.formats) << c.what;
        EXPECT_EQ(read(path), c.titles) << c.what;
    }
}

TEST_F(RecipeSourceTest, AGivenFormatIsTheOnlyOneTried)
{
    // Each file's extension names a different kind than its content, so the results show that
    // content and the given format decide, not the name.
    const std::string html = write("tea.mmf", "<B>Green Tea</B>Steep.");
    const std::string mm = write("tea.html", mealmaster);
    const std::string page = write("tea.txt", json_ld_page);
    // A given format that does not match finds nothing; reading does not fall back to detection.
    EXPECT_EQ(read(mm, recipe_format_named("html")), std::vector<std::string>{});
    EXPECT_EQ(read(page, recipe_format_named("mealmaster")), std::vector<std::string>{});
    EXPECT_EQ(read(html, recipe_format_named("schema")), std::vector<std::string>{});
    EXPECT_EQ(read(page, recipe_format_named("schema")), std::vector<std::string>{"TEA"});
    EXPECT_EQ(recipe_format_named("pdf"), nullptr);
    // The format names are joined with commas, with "or" before the last.
    EXPECT_EQ(recipe_format_names(), "paprika, mycookbook, json, mastercook-xml, gourmet, krecipes, mastercook, "
                                     "mealmaster, schema or html");

    zstring message;
    // A missing path fails to open and fills the message.
    EXPECT_FALSE(open_recipe_source(File(dir_.filePath("missing").toStdString().c_str()), nullptr, message));
    EXPECT_EQ(message.str(), "File Not Found.");
    const std::string notes = write("notes.txt", "Buy milk.\n");
    // With no format given, the message names the formats detection allowed for that file, here
    // the two for plain text. A given format is the only one named.
    EXPECT_EQ(no_recipe_message(zstring(notes), nullptr).str(),
              "No recipe found in " + notes + " (formats tried: MealMaster; page of bold titles).");
    EXPECT_EQ(no_recipe_message("notes.txt", recipe_format_named("html")).str(),
              "No recipe found in notes.txt (formats tried: page of bold titles).");
}

// The five listed files are each detected on their own and read in name order.
TEST_F(RecipeSourceTest, AFolderIsReadFileByFileEachByItsContent)
{
    // One line per format; a file of each gives its recipes, in name order.
    const struct {
        const char* name;
        std::string bytes;
    } files[] = {
        {"a-bold.html", "<B>Leek Soup</B>leeks<B>Pea Soup</B>peas"},
        {"b-mealmaster.txt", mealmaster},
        {"c-json-ld.htm", json_ld_page},
        {"d-notes.txt", "No recipe here.\n"},
        {"e-picture.jpg", std::string("\xFF\xD8\xFF\xE0\0\x10JFIF", 10)},
    };
    for (const auto& file : files)
        write(file.name, file.bytes);
    // The hidden page and the folder named sub.html are both passed over. Neither appears in the
    // titles or in the expected byte total.
    write(".hidden.html", "<B>Hidden</B>");
    ASSERT_TRUE(QDir(dir_.path()).mkdir("sub.html"));

    zstring message;
    const std::unique_ptr<RecipeSource> source =
        open_recipe_source(File(dir_.path().toStdString().c_str()), nullptr, message);
    ASSERT_TRUE(source) << message.str();
    // Opening reads nothing: bytes_read starts at 0 while total_bytes already sums the five listed
    // files. After reading, bytes_read reaches that total.
    EXPECT_EQ(source->bytes_read(), 0);
    std::int64_t total = 0;
    for (const auto& file : files)
        total += static_cast<std::int64_t>(file.bytes.size());
    EXPECT_EQ(source->total_bytes(), total);
    // a-bold.html gives two titles. TEA comes once from the mealmaster file and once from the
    // JSON-LD page.
    EXPECT_EQ(source_titles(*source), (std::vector<std::string>{"LEEK SOUP", "PEA SOUP", "TEA", "TEA"}));
    EXPECT_EQ(source->bytes_read(), total);
    // Files that gave no recipe are listed by bare name, in name order.
    const std::vector<zstring> unread = source->files_without_recipes();
    EXPECT_EQ(unread, (std::vector<zstring>{"d-notes.txt", "e-picture.jpg"}));
    EXPECT_EQ(files_without_recipes_summary(unread).str(), "2 files held no recipe: d-notes.txt, e-picture.jpg.");

    // A given format reads every file in it.
    const std::unique_ptr<RecipeSource> as_pages =
        open_recipe_source(File(dir_.path().toStdString().c_str()), recipe_format_named("html"), message);
    ASSERT_TRUE(as_pages);
    EXPECT_EQ(source_titles(*as_pages), (std::vector<std::string>{"LEEK SOUP", "PEA SOUP"}));
    EXPECT_EQ(as_pages->files_without_recipes().size(), 4u);

    const std::string empty = dir_.filePath("empty").toStdString();
    ASSERT_TRUE(QDir().mkdir(QString::fromStdString(empty)));
    // An empty folder still opens and yields no titles.
    const std::unique_ptr<RecipeSource> none = open_recipe_source(File(empty.c_str()), nullptr, message);
    ASSERT_TRUE(none) << "an empty folder is an empty source";
    EXPECT_EQ(source_titles(*none), std::vector<std::string>{});
}

TEST_F(RecipeSourceTest, ARecordHoldsOnlyItsOwnRecipesFields)
{
    // One record is filled again and again, as a book is read: a bold-title
    // page after a MealMaster recipe must not show that recipe's ingredients.
    write("a-mealmaster.txt", "MMMMM----- Recipe via Meal-Master (tm) v8.05\n Title: Tea\n Categories: Drinks\n\n"
                              "      1 c  water\n\n  Brew.\nMMMMM\n");
    write("b-bold.html", "<B>Leek Soup</B>leeks");
    zstring message;
    const std::unique_ptr<RecipeSource> source =
        open_recipe_source(File(dir_.path().toStdString().c_str()), nullptr, message);
    ASSERT_TRUE(source) << message.str();
    NameTaggedRecord record;
    ASSERT_TRUE(source->next(record));
    // One record is passed to both next calls. The expected counts are twice the number of fields
    // named beside them, so the second count shows the first recipe's fields were cleared.
    EXPECT_EQ(record.item_count(), 10u) << "TITLE, CONTENT, CATEGORIES, INGREDIENTS, DIRECTIONS";
    ASSERT_TRUE(source->next(record));
    EXPECT_EQ(record.item_count(), 4u) << "TITLE and CONTENT only";
    EXPECT_FALSE(record.has("INGREDIENTS"));
}

TEST(RecipeFolderSummaryTest, NamesAFewFilesAndCountsTheRest)
{
    // An empty list gives empty text, and one file is named in the singular. Past five names the
    // rest are only counted: seven names show a to e and "2 more".
    EXPECT_EQ(files_without_recipes_summary({}).str(), "");
    EXPECT_EQ(files_without_recipes_summary({"a.txt"}).str(), "1 file held no recipe: a.txt.");
    EXPECT_EQ(files_without_recipes_summary({"a", "b", "c", "d", "e", "f", "g"}).str(),
              "7 files held no recipe: a, b, c, d, e and 2 more.");
}
