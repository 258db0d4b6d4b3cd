#include "RecipeSourceFactory.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <fstream>
#include <string>
#include <vector>

namespace {

const char* const mealmaster = "MMMMM----- Recipe via Meal-Master (tm) v8.05\n Title: Tea\n\n  Brew.\nMMMMM\n";
const char* const json_ld_page =
    "<html><script type=\"application/ld+json\">{\"@type\": \"Recipe\", \"name\": \"Tea\"}</script></html>";

class RecipeSourceTest : public ::testing::Test {
protected:
    std::string write(const std::string& name, const std::string& bytes)
    {
        const std::string path = dir_.filePath(QString::fromStdString(name)).toStdString();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    std::vector<std::string> titles(RecipeSource& source)
    {
        std::vector<std::string> titles;
        SafeNameTaggedRecord record;
        while (source.next(record)) {
            zstring title;
            record.get("TITLE", title);
            titles.push_back(title.str());
        }
        return titles;
    }

    QTemporaryDir dir_;
};

}  // namespace

TEST_F(RecipeSourceTest, TellsFormatsApartByContentNotName)
{
    struct Case {
        const char* what;
        std::string bytes;
        RecipeFormat format;
    };
    const Case cases[] = {
        {"MealMaster after mail headers", "From: a@b.example\r\n\r\n" + std::string(mealmaster), RecipeFormat::MealMaster},
        {"MealMaster with the other header", "---------- Recipe via Meal-Master (tm) v8.02\n", RecipeFormat::MealMaster},
        {"plain text without markup", "Nothing but text.\n", RecipeFormat::MealMaster},
        {"a page with bold titles", "<HTML><B>Soup</B>Hot</HTML>", RecipeFormat::Html},
        {"a page showing a MealMaster recipe is a page", "<pre>\n" + std::string(mealmaster) + "</pre>",
         RecipeFormat::Html},
        {"JSON-LD typed Recipe", json_ld_page, RecipeFormat::Schema},
        {"JSON-LD of something else", "<script type='application/ld+json'>{\"@type\":\"Organization\"}</script><B>x</B>",
         RecipeFormat::Html},
        {"microdata", "\xEF\xBB\xBF <div itemscope itemtype=\"https://SCHEMA.org/Recipe\">", RecipeFormat::Schema},
        {"recipe data far into a page",
         "<html>" + std::string(3 << 20, ' ') + "<script type=application/ld+json>[{\"@type\":\"Recipe\"}]</script>",
         RecipeFormat::Schema},
    };
    for (const Case& c : cases)
        EXPECT_EQ(detect_recipe_format(write("input.txt", c.bytes).c_str()), c.format) << c.what;
}

TEST_F(RecipeSourceTest, OpensTheReaderTheContentOrTheFormatAsksFor)
{
    const std::string html = write("tea.mmf", "<B>Green Tea</B>Steep.");
    const std::string mm = write("tea.html", mealmaster);
    const std::string page = write("tea.txt", json_ld_page);
    struct Case {
        std::string path;
        RecipeFormat format;
        std::vector<std::string> titles;
    };
    const Case cases[] = {
        {html, RecipeFormat::Detect, {"GREEN TEA"}},
        {mm, RecipeFormat::Detect, {"TEA"}},
        {page, RecipeFormat::Detect, {"TEA"}},
        {mm, RecipeFormat::Html, {}},
        {page, RecipeFormat::MealMaster, {}},
        {html, RecipeFormat::Schema, {}},
    };
    for (const Case& c : cases) {
        zstring message;
        const std::unique_ptr<RecipeSource> source = open_recipe_source(File(c.path.c_str()), c.format, message);
        ASSERT_TRUE(source) << message.str();
        EXPECT_EQ(titles(*source), c.titles) << c.path << " as " << static_cast<int>(c.format);
    }

    zstring message;
    EXPECT_FALSE(open_recipe_source(File(dir_.filePath("missing").toStdString().c_str()), RecipeFormat::Detect, message));
    EXPECT_EQ(message.str(), "File Not Found.");
    EXPECT_FALSE(open_recipe_source(File(dir_.path().toStdString().c_str()), RecipeFormat::MealMaster, message));
    EXPECT_EQ(message.str(), "A folder can only be read as recipe web pages.");
}

TEST_F(RecipeSourceTest, AFolderOfPagesIsOneSourceInNameOrder)
{
    const auto page = [](const char* name) {
        return "<script type=\"application/ld+json\">[{\"@type\":\"Recipe\",\"name\":\"" + std::string(name) +
               " 1\"},{\"@type\":\"Recipe\",\"name\":\"" + name + " 2\"}]</script>";
    };
    write("b.htm", page("b"));
    write("a.HTML", page("a"));
    write("c.html", "<p>no recipe here</p>");
    write("d.txt", page("d"));
    write("e.html", page("e"));
    ASSERT_TRUE(QDir(dir_.path()).mkdir("f.html"));

    zstring message;
    const std::unique_ptr<RecipeSource> source =
        open_recipe_source(File(dir_.path().toStdString().c_str()), RecipeFormat::Detect, message);
    ASSERT_TRUE(source) << message.str();
    EXPECT_EQ(source->bytes_read(), 0);
    const std::int64_t total = source->total_bytes();
    EXPECT_EQ(total, static_cast<std::int64_t>(3 * page("a").size() + 21));
    EXPECT_EQ(titles(*source), (std::vector<std::string>{"A 1", "A 2", "B 1", "B 2", "E 1", "E 2"}));
    EXPECT_EQ(source->bytes_read(), total);

    ASSERT_TRUE(open_recipe_source(File(dir_.path().toStdString().c_str()), RecipeFormat::Schema, message));
    const std::string empty = dir_.filePath("empty").toStdString();
    ASSERT_TRUE(QDir().mkdir(QString::fromStdString(empty)));
    const std::unique_ptr<RecipeSource> none = open_recipe_source(File(empty.c_str()), RecipeFormat::Detect, message);
    ASSERT_TRUE(none) << "an empty folder is an empty source";
    EXPECT_EQ(titles(*none), std::vector<std::string>{});
}
