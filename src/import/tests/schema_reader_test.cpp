#include "HtmlText.h"
#include "RecipePageScanner.h"
#include "SchemaPageReader.h"
#include "SchemaRecipe.h"
#include "recipe_description.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> recipes_of_json(const std::string& json)
{
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(json));
    EXPECT_FALSE(document.isNull()) << json;
    const QJsonValue top = document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
    std::vector<std::string> recipes;
    for (const QJsonObject& object : find_recipe_objects(top))
        recipes.push_back(describe(recipe_from_schema(object)));
    return recipes;
}

std::vector<std::string> microdata_recipes(const std::string& page)
{
    std::istringstream is(page, std::ios::in | std::ios::binary);
    RecipePageScanner scanner;
    std::vector<std::string> recipes;
    for (const QJsonObject& object : scanner.scan(is).microdata)
        recipes.push_back(describe(recipe_from_schema(object)));
    return recipes;
}

}  // namespace

TEST(SchemaRecipeTest, DurationsReadAsPeopleSayThem)
{
    struct Case {
        const char* iso;
        const char* text;
    };
    const Case cases[] = {
        {"PT1H30M", "1 h 30 min"}, {"PT90M", "1 h 30 min"},  {"pt45m", "45 min"},      {"PT0.5H", "30 min"},
        {"P1DT2H", "1 d 2 h"},     {"P1W", "7 d"},           {"PT1M30S", "1 min 30 s"}, {"PT0M", ""},
        {"PT", ""},                {"P", ""},                {"30 minutes", "30 minutes"},
        {"P1Y", "P1Y"},            {"PT1.2.3H", "PT1.2.3H"}, {"PT99999999999999H", "PT99999999999999H"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(duration_text(c.iso).toStdString(), c.text) << c.iso;
}

TEST(SchemaRecipeTest, MarkupInValuesIsReadAsText)
{
    struct Case {
        const char* html;
        const char* text;
    };
    const Case cases[] = {
        {"Mac &amp; cheese &#8211; &#x2014; &eacute;&frac12;&nbsp;!", "Mac & cheese \xE2\x80\x93 \xE2\x80\x94 \xC3\xA9\xC2\xBD !"},
        {"<p>Boil.</p><p>Drain <b>well</b>.</p>", "Boil.\nDrain well."},
        {"<ol><li>One</li><li>Two<br/>lines</li></ol>", "One\nTwo\nlines"},
        {"&lt;b&gt; stays &amp;lt; too", "<b> stays &lt; too"},
        {"a < b, c <3 d<", "a < b, c <3 d<"},
        {"open <i never closed", "open <i never closed"},
        {"x <!-- hidden <p> --> y <!-- cut", "x y"},
        {"&unknown; &amp &#0; &#99999999;", "&unknown; &amp \xEF\xBF\xBD \xEF\xBF\xBD"},
        {"  spread \t out\r\n\n  over\u2028lines  ", "spread out\nover lines"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(html_to_plain_text(QString::fromUtf8(c.html)).toStdString(), c.text) << c.html;
}

TEST(SchemaRecipeTest, FindsRecipesInEveryShapeOfJsonLd)
{
    struct Case {
        const char* what;
        const char* json;
        std::vector<std::string> recipes;
    };
    const Case cases[] = {
        {"one object", R"({"@context":"https://schema.org","@type":"Recipe","name":"Tea"})", {"Tea"}},
        {"a list of types, a full type name",
         R"([{"@type":["NewsArticle","Recipe"],"name":"A"},{"@type":"http://schema.org/Recipe","name":"B"}])",
         {"A", "B"}},
        {"inside @graph and mainEntity",
         R"({"@graph":[{"@type":"WebSite","name":"Site"},{"@type":"Recipe","name":"A"},
            {"@type":"WebPage","mainEntity":{"@type":"Recipe","name":"B"}}]})",
         {"A", "B"}},
        {"no recipe", R"({"@type":"Organization","name":"Shop","recipe":{"name":"x"}})", {}},
        {"a recipe inside a recipe is not looked for", R"({"@type":"Recipe","name":"Outer","@graph":[{"@type":"Recipe"}]})",
         {"Outer"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(recipes_of_json(c.json), c.recipes) << c.what;
}

TEST(SchemaRecipeTest, ReadsTheFieldsInEachOfTheirShapes)
{
    struct Case {
        const char* what;
        const char* fields;
        const char* recipe;
    };
    const Case cases[] = {
        {"every field as text",
         R"("recipeYield":"4 servings","prepTime":"PT15M","cookTime":"PT1H","totalTime":"PT1H15M",
            "recipeIngredient":["1 cup rice","2 cups water"],"recipeInstructions":"Rinse. Boil.",
            "description":"Plain rice.","recipeCategory":"Side","recipeCuisine":"Asian","author":"Lee",
            "url":"https://example.org/rice")",
         "Rice | yield 4 servings | prep 15 min | cook 1 h | total 1 h 15 min | ingredients: 1 cup rice; 2 cups water"
         " | directions: Rinse. Boil. | description Plain rice. | categories Side | cuisine Asian | author Lee"
         " | source https://example.org/rice"},
        {"yield as a number and as a list: the fullest text",
         R"("recipeYield":4)", "Rice | yield 4"},
        {"yield as a list", R"("recipeYield":["4","4 bowls",2])", "Rice | yield 4 bowls"},
        {"categories and cuisines as lists, authors as objects",
         R"("recipeCategory":["Side","Dinner"],"recipeCuisine":["Thai"],
            "author":[{"@type":"Person","name":"Lee"},"Kim",{"@type":"Organization","name":"Rice &amp; Co"}])",
         "Rice | categories Side, Dinner | cuisine Thai | author Lee, Kim, Rice & Co"},
        {"instructions as HTML text: one paragraph per line",
         R"("recipeInstructions":"<p>Rinse the rice.</p>\n<p>Boil &amp; stir.</p>")",
         "Rice | directions: Rinse the rice. / Boil & stir."},
        {"instructions as a list of texts and steps: numbered",
         R"("recipeInstructions":["Rinse.",{"@type":"HowToStep","text":"Boil."},{"@type":"HowToStep","name":"Rest."},
            {"@type":"HowToStep","text":"<b>Serve</b>\nhot."},{"@type":"HowToStep"}])",
         "Rice | steps: Rinse. / Boil. / Rest. / Serve\nhot."},
        {"instructions in sections, with loose steps around them",
         R"("recipeInstructions":[{"@type":"HowToStep","text":"Heat."},
            {"@type":"HowToSection","name":"Sauce","itemListElement":[{"@type":"HowToStep","text":"Stir."},"Taste."]},
            {"@type":"HowToSection","name":"Rice","itemListElement":{"@type":"HowToStep","text":"Boil."}},"Serve."])",
         "Rice | steps: Heat. | steps[Sauce]: Stir. / Taste. | steps[Rice]: Boil. | steps: Serve."},
        {"a single step object", R"("recipeInstructions":{"@type":"HowToStep","text":"Boil."})", "Rice | steps: Boil."},
        {"ingredients as one text of lines, or under their old name",
         R"("ingredients":"1 cup rice<br>2 cups water")", "Rice | ingredients: 1 cup rice; 2 cups water"},
        {"values of the wrong kind are passed over",
         R"("recipeYield":{"a":1},"recipeIngredient":[{"x":1},null,true],"author":[{},{"name":null}],"prepTime":7)",
         "Rice | prep 7"},
    };
    for (const Case& c : cases) {
        const std::string json = std::string(R"({"@type":"Recipe","name":"<em>Rice</em>",)") + c.fields + "}";
        EXPECT_EQ(recipes_of_json(json), std::vector<std::string>{c.recipe}) << c.what;
    }
}

TEST(SchemaRecipeTest, ReadsMicrodataTheSameWay)
{
    const std::string page = R"(<html><head><title>Gingerbread</title>
<script>if (a < b && c > d) document.write("<div itemscope itemtype='https://schema.org/Recipe'>");</script>
<style>div > p { color: red }</style></head><body>
<nav itemscope itemtype="https://schema.org/BreadcrumbList"><span itemprop="name">Home</span></nav>
<div itemscope itemtype="http://schema.org/Recipe">
  <h1 itemprop="name">Ginger<br>bread</h1>
  <img itemprop="image" src="g.jpg" alt="">
  <p itemprop="description">Dark &amp; sticky.</p>
  By <span itemprop="author" itemscope itemtype="https://schema.org/Person"><span itemprop="name">Ann</span></span>
  <meta itemprop="prepTime" content="PT20M"><time itemprop="cookTime" datetime="PT45M">45 minutes</time>
  <span itemprop="recipeYield" content="12">twelve squares</span>
  <!-- <span itemprop="recipeCategory">hidden</span> -->
  <ul><li itemprop="recipeIngredient">250 g flour<li itemprop="recipeIngredient">2 tsp <b>ginger</b></ul>
  <div itemprop="recipeInstructions"><ol><li>Melt.</li><li>Bake.</li></ol></div>
  <a itemprop="url" href="https://example.org/g?a=1&amp;b=2">link</a>
  <p>From <span itemprop="recipeCuisine">British</span> kitchens</p>
</div>
<div itemscope itemtype="http://schema.org/Recipe"><span itemprop="name">Second</span>
  <div itemprop="recipeInstructions" itemscope itemtype="https://schema.org/HowToStep">
    <span itemprop="text">Only step.</span></div>
  <div itemprop="recipeInstructions">Another.</div>
</div></body></html>)";
    EXPECT_EQ(microdata_recipes(page),
              (std::vector<std::string>{
                  "Ginger bread | yield 12 | prep 20 min | cook 45 min | ingredients: 250 g flour; 2 tsp ginger"
                  " | directions: Melt. / Bake. | description Dark & sticky. | cuisine British | author Ann"
                  " | source https://example.org/g?a=1&b=2",
                  "Second | steps: Only step. / Another.",
              }));
}

TEST(SchemaRecipeTest, MicrodataOnBrokenPagesGivesWhatItCan)
{
    struct Case {
        const char* what;
        const char* page;
        std::vector<std::string> recipes;
    };
    const Case cases[] = {
        {"elements never closed end with the page",
         "<div itemscope itemtype=schema.org/Recipe><b itemprop=name>Soup", {"Soup"}},
        {"a closing tag closes what was opened inside it",
         "<div itemscope itemtype='https://schema.org/Recipe'><p><span itemprop=name>Stew</div>x", {"Stew"}},
        {"a closing tag without its element is passed over",
         "<div itemscope itemtype=\"https://schema.org/Recipe\"></span><i itemprop=\"name\">Pie</i></div>", {"Pie"}},
        {"self-closing and void elements hold no text",
         "<div itemscope itemtype=https://schema.org/Recipe><br itemprop=description/><x itemprop=name />"
         "<input itemprop=recipeYield>Tea</div>", {""}},
        {"properties outside a recipe are not its own",
         "<span itemprop=name>Loose</span><div itemscope itemtype=https://schema.org/Recipe></div>", {""}},
        {"nothing", "<p>Just a page</p>", {}},
        {"a list item ends the one before it, a paragraph the one before it",
         "<div itemscope itemtype=https://schema.org/Recipe><ul><li itemprop=recipeIngredient>salt"
         "<li itemprop=recipeIngredient><b>pepper</b></ul><p itemprop=description>Hot.<p>Not this.</div>",
         {" | ingredients: salt; pepper | description Hot."}},
        {"a lone <", "<div itemscope itemtype=https://schema.org/Recipe><b itemprop=name>a < b", {"a < b"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(microdata_recipes(c.page), c.recipes) << c.what;
}

TEST(SchemaPageReaderTest, PrefersJsonLdAndSkipsScriptsThatAreNotJson)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("page.html").toStdString();
    std::ofstream(path, std::ios::binary)
        << "<html><head><script type=\"application/ld+json\">{ not json</script>\n"
           "<SCRIPT TYPE='application/LD+JSON'>{\"@type\":\"Recipe\",\"name\":\"Cr\xE8me\"}</SCRIPT>\n"
           "<script type=\"application/ld+json\">{\"@type\":\"Recipe\",\"name\":\"b\xC3\xBB" "che\"}</script></head>\n"
           "<body><div itemscope itemtype=\"https://schema.org/Recipe\"><b itemprop=\"name\">Micro</b></div></body>";
    SchemaPageReader reader;
    zstring message;
    ASSERT_TRUE(reader.open(File(path.c_str()), message));
    EXPECT_EQ(reader.bytes_read(), 0);
    SafeNameTaggedRecord record;
    std::vector<std::string> titles;
    while (reader.next(record)) {
        zstring title;
        record.get("TITLE", title);
        titles.push_back(title.str());
    }
    // Each script is read in its own encoding; every record is UTF-8.
    EXPECT_EQ(titles, (std::vector<std::string>{"CR\xC3\x88ME", "B\xC3\x9B\x43HE"}));
    EXPECT_EQ(reader.bytes_read(), reader.total_bytes());

    zstring missing;
    EXPECT_FALSE(reader.open(File(dir.filePath("none.html").toStdString().c_str()), missing));
    EXPECT_EQ(missing.str(), "File Not Found.");
}
