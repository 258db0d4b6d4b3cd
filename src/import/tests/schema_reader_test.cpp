/*
 * Tests the steps that turn schema.org recipe data into records. find_ignoring_case, duration_text
 * and html_to_plain_text are checked as helpers. find_recipe_objects and recipe_from_schema are
 * checked on parsed JSON-LD, RecipePageScanner on microdata and hRecipe markup, and
 * SchemaPageReader on whole pages read from disk. Results are compared as describe lines, with the
 * fields joined by " | " in a fixed order, or as capitalised titles from source_titles. The cases
 * cover the many ways real pages write the same data, broken markup, and a memory bound on deeply
 * nested unclosed items.
 */
#include "HtmlText.h"
#include "JsonLdScripts.h"
#include "RecipePageScanner.h"
#include "SchemaPageReader.h"
#include "SchemaRecipe.h"
#include "allocation_probe.h"
#include "recipe_description.h"
#include "source_titles.h"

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
    // A parse failure is reported. The null document then yields an empty object, so the search
    // finds nothing instead of crashing.
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(json));
    EXPECT_FALSE(document.isNull()) << json;
    const QJsonValue top = document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
    std::vector<std::string> recipes;
    const RecipeObjects found = find_recipe_objects(top);
    // Recipes that belong to the page come first. Recipes reached only through an ItemList follow,
    // each prefixed "listed".
    for (const QJsonObject& object : found.recipes)
        recipes.push_back(describe(recipe_from_schema(object)));
    for (const QJsonObject& object : found.listed)
        recipes.push_back("listed " + describe(recipe_from_schema(object)));
    return recipes;
}

std::vector<std::string> microdata_recipes(const std::string& page)
{
    // Binary mode hands the scanner the page bytes unchanged. Items are described in the order the
    // scanner returns them.
    std::istringstream is(page, std::ios::in | std::ios::binary);
    RecipePageScanner scanner;
    std::vector<std::string> recipes;
    for (const QJsonObject& object : scanner.scan(is))
        recipes.push_back(describe(recipe_from_schema(object)));
    return recipes;
}

}  // namespace

TEST(SchemaRecipeTest, AWordIsFoundWhateverItsLetterCase)
{
    constexpr std::size_t none = std::string_view::npos;
    const struct {
        std::string_view text;
        std::string_view word;
        std::size_t from;
        std::size_t at;
    } cases[] = {
        {"var a = 1;</SCRIPT>", "</script", 0, 10},
        {"a < b </Script", "</script", 0, 6},
        {"</script></script>", "</script", 1, 9},
        {"x</scrip", "</script", 0, none},  // cut short at the end
        {"x<", "</script", 0, none},
        {"", "</script", 0, none},
        {"<DIV ItemScope>", "itemscope", 0, 5},
        {"itemscop", "itemscope", 0, none},
    };
    // The search starts at from and ignores letter case in the text. A word only partly present at
    // the end gives npos. With from set to 1, the match at 0 is skipped and the one at 9 is found.
    for (const auto& c : cases)
        EXPECT_EQ(find_ignoring_case(c.text, c.word, c.from), c.at) << c.text;
}

TEST(SchemaRecipeTest, DurationsReadAsPeopleSayThem)
{
    struct Case {
        const char* iso;
        const char* text;
    };
    // Minutes over 59 carry into hours, so PT90M gives 1 h 30 min. Fractions are scaled, so PT0.5H
    // gives 30 min, and a week becomes 7 d. All-zero or empty durations give empty text. Free
    // text, years, malformed numbers and values too large are returned unchanged.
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
    // Block tags and br become line breaks, other tags vanish, and white space runs collapse.
    // Script, style and comment contents are dropped even when cut off at the end. Tags written as
    // entities are read as tags. Most twice-escaped entities decode fully, but &amp;lt; and
    // &amp;amp; lose only one level. A '<' that starts no tag, an unknown entity and an entity
    // without its semicolon are all kept as written.
    const Case cases[] = {
        {"Mac &amp; cheese &#8211; &#x2014; &eacute;&frac12;&nbsp;!", "Mac & cheese \xE2\x80\x93 \xE2\x80\x94 \xC3\xA9\xC2\xBD !"},
        {"<p>Boil.</p><p>Drain <b>well</b>.</p>", "Boil.\nDrain well."},
        {"<ol><li>One</li><li>Two<br/>lines</li></ol>", "One\nTwo\nlines"},
        {"&lt;p&gt;Written &lt;b&gt;escaped&lt;/b&gt;&lt;/p&gt; &amp;lt; stays", "Written escaped\n&lt; stays"},
        {"escaped twice: &amp;auml; &amp;#233; &amp;amp;", "escaped twice: \xC3\xA4 \xC3\xA9 &amp;"},
        {"<p>Text</p><script>var a = '<b>x</b>';</script><STYLE>p { }</STYLE> after<script>cut", "Text\nafter"},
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
    // @type may be a list, a full URL, a prefixed name or in any letter case. Recipes are looked
    // for in @graph and mainEntity, but not inside a recipe or under an ordinary property of
    // another type. ItemList entries count as listed whether wrapped in a ListItem's item or given
    // directly.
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
        {"@type in another letter case", R"([{"@type":"recipe","name":"A"},{"@type":"schema:RECIPE","name":"B"}])",
         {"A", "B"}},
        {"recipes in an ItemList are told apart from the page's own",
         R"({"@type":"ItemList","itemListElement":[{"@type":"ListItem","position":1,
            "item":{"@type":"Recipe","name":"A"}},{"@type":"Recipe","name":"B"}]})",
         {"listed A", "listed B"}},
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
    // A numeric yield becomes text, and from a list of yields the fullest text is kept. One
    // instruction text gives directions, while a list gives steps. Sections give steps[name], with
    // loose steps before and after kept as their own groups, and a step with neither text nor name
    // is dropped. Older field names are read too, repeated keywords are kept once, and values of
    // the wrong kind are skipped, while a number duration passes through as text.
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
        {"durations with spaces or every part, older names, keywords and language",
         R"("prepTime":"PT32 M","cookTime":"P0Y0M0DT0H120M0S","totalTime":"P1Y","yield":"2 cakes",
            "ingredient":[{"@type":"RecipeIngredient","amount":"130 g","name":"mel"},"2 eggs"],
            "instructions":"Mix.","summary":"<p>Good</p>","recipeType":"Cake","keywords":["quick","easy","quick"],
            "inLanguage":"da")",
         "Rice | yield 2 cakes | prep 32 min | cook 2 h | total P1Y | ingredients: 130 g mel; 2 eggs"
         " | directions: Mix. | description Good | categories Cake | keywords quick, easy | language da"},
        {"a description with tags, and tags written with entities, shows text",
         R"("description":"<p>A <em>fine</em> cake.</p>","recipeIngredient":"&lt;b&gt;1 egg&lt;/b&gt;")",
         "Rice | ingredients: 1 egg | description A fine cake."},
        {"values of the wrong kind are passed over",
         R"("recipeYield":{"a":1},"recipeIngredient":[{"x":1},null,true],"author":[{},{"name":null}],"prepTime":7)",
         "Rice | prep 7"},
    };
    for (const Case& c : cases) {
        // Each case's fields are appended to a recipe whose name is wrapped in an em tag, so every
        // expected line starts with the plain text Rice.
        const std::string json = std::string(R"({"@type":"Recipe","name":"<em>Rice</em>",)") + c.fields + "}";
        EXPECT_EQ(recipes_of_json(json), std::vector<std::string>{c.recipe}) << c.what;
    }
}

TEST(SchemaRecipeTest, ReadsMicrodataTheSameWay)
{
    // The script that writes an itemscope tag, the style, the breadcrumb item and the
    // commented-out category must all be passed over.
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
    // A br in the name becomes a space. meta content and time datetime give values, and a yield's
    // content attribute wins over its text. href gives the url with its entity decoded, and the
    // nested Person gives its name as author. In the second item, a HowToStep item and a plain
    // element both count as steps.
    EXPECT_EQ(microdata_recipes(page),
              (std::vector<std::string>{
                  "Ginger bread | yield 12 | prep 20 min | cook 45 min | ingredients: 250 g flour; 2 tsp ginger"
                  " | directions: Melt. / Bake. | description Dark & sticky. | cuisine British | author Ann"
                  " | source https://example.org/g?a=1&b=2",
                  "Second | steps: Only step. / Another.",
              }));
}

TEST(SchemaRecipeTest, ReadsMicrodataAndHRecipeAsRealSitesWriteThem)
{
    struct Case {
        const char* what;
        const char* page;
        std::vector<std::string> recipes;
    };
    // Inner elements on their own lines are joined with single spaces, and a name given twice is
    // kept once. data-vocabulary.org items are read like schema.org ones, amount and name joining
    // into one ingredient. In hRecipe, fn gives the name and summary the description, duration the
    // total time, and value with type form one ingredient. An author's fn does not replace the
    // recipe name.
    const Case cases[] = {
        {"an ingredient in inner elements on lines of their own; a name given twice",
         R"(<div itemscope itemtype="https://schema.org/Recipe">
              <h1 itemprop="name">Honey cake</h1><meta itemprop="name" content="Honey cake">
              <meta itemprop="totalTime" content="P0Y0M0DT0H120M0S">
              <ul><li itemprop="recipeIngredient">
                    <span class="amount">130 g</span>
                    <span class="name">mel</span>
                  </li></ul>
              <div itemprop="recipeInstructions">Mix<script>document.write("<b>Ad</b>")</script>
                and bake.<style>b { color: red }</style></div></div>)",
         {"Honey cake | total 2 h | ingredients: 130 g mel | directions: Mix and bake."}},
        {"the older names: ingredient with amount and name, instructions, yield",
         R"(<div itemscope itemtype="http://data-vocabulary.org/Recipe"><span itemprop="name">Pie</span>
              <span itemprop="yield">8 slices</span>
              <li itemprop="ingredient" itemscope itemtype="http://data-vocabulary.org/RecipeIngredient">
                <span itemprop="amount">2 c</span> <span itemprop="name">flour</span></li>
              <p itemprop="instructions">Bake.</p></div>)",
         {"Pie | yield 8 slices | ingredients: 2 c flour | directions: Bake."}},
        {"hRecipe",
         R"(<div class="hrecipe"><h2 class="fn">Pea Soup</h2><p class="summary">Green &amp; quick.</p>
              By <span class="author vcard"><span class="fn">Ann</span></span>
              <abbr class="duration" title="PT30M">half an hour</abbr> <span class="yield">4 bowls</span>
              <ul><li class="ingredient">500 g peas<li class="ingredient"><span class="value">1</span>
                <span class="type">onion</span></ul>
              <div class="instructions"><ol><li>Boil.</li><li>Blend.</li></ol></div>
              <a rel="tag" class="category">Soups</a></div>
            <div class="hrecipe"><span class="fn">Tea</span></div>)",
         {"Pea Soup | yield 4 bowls | total 30 min | ingredients: 500 g peas; 1 onion | directions: Boil. / Blend."
          " | description Green & quick. | categories Soups | author Ann",
          "Tea"}},
        {"class names outside an hRecipe are no properties", R"(<span class="fn">Loose</span>)", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(microdata_recipes(c.page), c.recipes) << c.what;
}

TEST(SchemaRecipeTest, NestedUnclosedRecipesCostAFewTimesThePage)
{
    std::string page;
    // Three thousand items are opened and none is ever closed, so each lies inside all the ones
    // before it.
    for (int i = 0; i < 3000; ++i)
        page += "<div itemscope itemtype=\"https://schema.org/Recipe\"><span itemprop=\"name\">N" +
                std::to_string(i);
    std::size_t peak = 0;
    std::vector<std::string> recipes;
    {
        // The probe lives only in this block, so its peak covers the scan and not the checks after
        // it.
        AllocationProbe probe;
        recipes = microdata_recipes(page);
        peak = probe.peak_in_use();
    }
    // Items nest 32 deep at most; the texts all together are bounded.
    EXPECT_EQ(recipes.size(), 32u);
    // The bound is ten times the page size plus 64u << 20, which is 67108864 bytes.
    EXPECT_LE(peak, 10 * page.size() + (64u << 20));
}

TEST(SchemaRecipeTest, MicrodataOnBrokenPagesGivesWhatItCan)
{
    struct Case {
        const char* what;
        const char* page;
        std::vector<std::string> recipes;
    };
    // An expected {""} is one item with no fields, and a leading " | " means an empty name with
    // other fields after it. Void and self-closing elements take no text, so Tea is not read as a
    // value.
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

class SchemaPageTest : public ::testing::Test {
protected:
    std::vector<std::string> titles(const std::string& page)
    {
        // The page is written to page.html in the fixture's folder and read back as capitalised
        // titles. A failed open is flagged on its own line.
        const std::string path = dir_.filePath("page.html").toStdString();
        std::ofstream(path, std::ios::binary) << page;
        SchemaPageReader reader;
        zstring message;
        EXPECT_TRUE(reader.open(File(path.c_str()), message));
        return source_titles(reader);
    }

    QTemporaryDir dir_;
};

TEST_F(SchemaPageTest, ReadsJsonLdAsRealSitesWriteIt)
{
    const auto script = [](const std::string& type, const std::string& json) {
        return "<script type=\"" + type + "\">" + json + "</script>";
    };
    const std::string ld = "application/ld+json";
    const std::string tea = R"({"@type":"Recipe","name":"Tea","recipeIngredient":["1 bag"]})";
    struct Case {
        const char* what;
        std::string page;
        std::vector<std::string> titles;
    };
    // Entity-written types and &quot; quotes are decoded before parsing. Identical recipes in two
    // scripts become one, while two recipes that share a title but differ in content stay two. An
    // ItemList's single recipe counts as the page's, several are only links, and any recipe of the
    // page's own wins over listed ones. A recipe with no fields gives no record.
    const Case cases[] = {
        {"a script type written with entities", script("application&#x2F;ld&#x2B;json", tea), {"TEA"}},
        {"JSON whose quotes are written as &quot;",
         script(ld, "{&quot;@type&quot;:&quot;Recipe&quot;,&quot;name&quot;:&quot;Scones&quot;}"), {"SCONES"}},
        {"the same recipe in two scripts is one recipe", script(ld, tea) + script(ld, "[" + tea + "]"), {"TEA"}},
        {"two recipes of one name stay two", script(ld, tea) + script(ld, R"({"@type":"Recipe","name":"Tea"})"),
         {"TEA", "TEA"}},
        {"an ItemList's one recipe is the page's recipe",
         script(ld, R"({"@type":"ItemList","itemListElement":[{"@type":"ListItem","item":)" + tea + "}]}"),
         {"TEA"}},
        {"an ItemList of several recipes only links to them",
         script(ld, R"({"@type":"ItemList","itemListElement":[)" + tea +
                        R"(,{"@type":"Recipe","name":"Jam"}]})"),
         {}},
        {"a recipe of the page itself wins over the list",
         script(ld, R"({"@type":"ItemList","itemListElement":[{"@type":"Recipe","name":"Jam"}]})") +
             script(ld, tea),
         {"TEA"}},
        {"an empty recipe is none", script(ld, R"({"@type":"Recipe"})"), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(titles(c.page), c.titles) << c.what;
}

TEST(SchemaPageReaderTest, PrefersJsonLdAndSkipsScriptsThatAreNotJson)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("page.html").toStdString();
    // The first script is not JSON and is skipped, and the type attribute matches in any letter
    // case. The microdata item is not read because JSON-LD recipes were found. The literal is
    // split after \xBB so that the following c is not taken into the hex escape.
    std::ofstream(path, std::ios::binary)
        << "<html><head><script type=\"application/ld+json\">{ not json</script>\n"
           "<SCRIPT TYPE='application/LD+JSON'>{\"@type\":\"Recipe\",\"name\":\"Cr\xE8me\"}</SCRIPT>\n"
           "<script type=\"application/ld+json\">{\"@type\":\"Recipe\",\"name\":\"b\xC3\xBB" "che\"}</script></head>\n"
           "<body><div itemscope itemtype=\"https://schema.org/Recipe\"><b itemprop=\"name\">Micro</b></div></body>";
    SchemaPageReader reader;
    zstring message;
    ASSERT_TRUE(reader.open(File(path.c_str()), message));
    // Opening reads nothing yet. source_titles reads to the end, which brings bytes_read up to
    // total_bytes.
    EXPECT_EQ(reader.bytes_read(), 0);
    const std::vector<std::string> titles = source_titles(reader);
    // Each script is read in its own encoding; every record is UTF-8.
    EXPECT_EQ(titles, (std::vector<std::string>{"CR\xC3\x88ME", "B\xC3\x9B\x43HE"}));
    EXPECT_EQ(reader.bytes_read(), reader.total_bytes());

    zstring missing;
    // Opening the same reader on a missing file fails and sets the message.
    EXPECT_FALSE(reader.open(File(dir.filePath("none.html").toStdString().c_str()), missing));
    EXPECT_EQ(missing.str(), "File Not Found.");
}
