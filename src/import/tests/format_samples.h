// One small sample of each recipe manager's export, written for the tests
// from the formats' public descriptions: every field a format carries, and
// the shapes its exporters write.
#pragma once

#include "archive_files.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <string>
#include <vector>

// MasterCook's text export: two recipes, the first with every field.
inline const char* const mxp_sample =
    "Archive of the list, part 3\r\n"
    "\r\n"
    "                     *  Exported from  MasterCook  *\r\n"
    "\r\n"
    "                              Apple Crisp\r\n"
    "\r\n"
    "Recipe By     : Ann Baker\r\n"
    "Serving Size  : 6     Preparation Time :0:45\r\n"
    "Categories    : Desserts                         Fruit\r\n"
    "                Quick\r\n"
    "\r\n"
    "  Amount  Measure       Ingredient -- Preparation Method\r\n"
    "--------  ------------  --------------------------------\r\n"
    "   4      cups          apples -- peeled and sliced\r\n"
    "     1/2  teaspoon      cinnamon\r\n"
    "                        TOPPING\r\n"
    "   1      cup           rolled oats\r\n"
    "   1 1/2  tablespoons   butter\r\n"
    "\r\n"
    "Heat the oven to 350 F and butter\r\n"
    "a baking dish.\r\n"
    "\r\n"
    "Bake for 30 minutes.\r\n"
    "\r\n"
    "Description:\r\n"
    "  \"A crisp of the autumn\"\r\n"
    "Source:\r\n"
    "  \"Grandma's kitchen\"\r\n"
    "S(Internet Address):\r\n"
    "  \"https://example.org/crisp\"\r\n"
    "Yield:\r\n"
    "  \"1 dish\"\r\n"
    "Start to Finish Time:\r\n"
    "  \"1:15\"\r\n"
    "T(Cook):\r\n"
    "  \"0:30\"\r\n"
    "                   - - - - - - - - - - - - - - - - - - - \r\n"
    "\r\n"
    "NOTES : Serve warm with cream;\r\n"
    "good cold too.\r\n"
    "\r\n"
    "Per Serving (excluding unknown items): 250 Calories; 9g Fat (30.0%\r\n"
    "calories from fat); 3g Protein.\r\n"
    "\r\n"
    "Nutr. Assoc. : 0 0 0 0\r\n"
    "\r\n"
    "\r\n"
    "                     *  Exported from  MasterCook Deluxe  *\r\n"
    "\r\n"
    "                                 Tea\r\n"
    "\r\n"
    "Recipe By     : \r\n"
    "Serving Size  : 0     Preparation Time :0:00\r\n"
    "Categories    : \r\n"
    "\r\n"
    "  Amount  Measure       Ingredient -- Preparation Method\r\n"
    "--------  ------------  --------------------------------\r\n"
    "   1      bag           tea\r\n"
    "\r\n"
    "Steep.\r\n";
// Descriptions expected, in order, for mxp_sample. The text before the first header belongs to no
// recipe. Times become h/min: "0:45" gives "prep 45 min", "1:15" gives "total 1 h 15 min", and
// T(Cook) "0:30" gives "cook 30 min". The amountless TOPPING line opens the ingredients[TOPPING]
// group. Wrapped direction lines are joined with a space and paragraphs with " / ". Categories
// over two lines become a comma list, and S(Internet Address) follows the source after a comma.
// Tea's empty "Recipe By", serving size 0 and "0:00" yield no fields. The nutrition lines appear
// nowhere.
inline const char* const mxp_recipes[] = {
    "Apple Crisp | yield 1 dish | servings 6 | prep 45 min | cook 30 min | total 1 h 15 min"
    " | ingredients: 4 cups apples -- peeled and sliced; 1/2 teaspoon cinnamon"
    " | ingredients[TOPPING]: 1 cup rolled oats; 1 1/2 tablespoons butter"
    " | directions: Heat the oven to 350 F and butter a baking dish. / Bake for 30 minutes."
    " | directions[Notes]: Serve warm with cream; good cold too."
    " | description A crisp of the autumn | categories Desserts, Fruit, Quick | author Ann Baker"
    " | source Grandma's kitchen, https://example.org/crisp",
    "Tea | ingredients: 1 bag tea | directions: Steep.",
};

// MasterCook's XML export, as MasterCook writes it: the encoding declared
// after "standalone", Windows-1252 bytes, a bare "&".
inline const char* const mx2_sample =
    "<?xml version=\"1.0\" standalone=\"yes\" encoding=\"ISO-8859-1\"?>\r\n"
    "<!DOCTYPE mx2 SYSTEM \"mx2.dtd\">\r\n"
    "<mx2 source=\"MasterCook 5.0\" date=\"May 1, 2004\">\r\n"
    "<Summ><Nam>Cr\xE8me Br\xFBl\xE9\x65</Nam><Nam>Toast</Nam></Summ>\r\n"
    "<RcpE name=\"Cr\xE8me Br\xFBl\xE9\x65\" author=\"Ann Baker\">\r\n"
    "<RTxt><![CDATA[Cr\xE8me & all, as text]]></RTxt>\r\n"
    "<Serv qty=\"4\"/><PrpT elapsed=\"1:30\"/>\r\n"
    "<CatS><CatT>Desserts</CatT><CatT>French</CatT></CatS>\r\n"
    "<IngR name=\"cream\" unit=\"cups\" qty=\"2\"><IPrp>heavy</IPrp><INtI>1234</INtI></IngR>\r\n"
    "<IngR name=\"TOPPING\" code=\"S\"/>\r\n"
    "<IngR name=\"sugar & spice\" unit=\"tablespoons\" qty=\"3\"></IngR>\r\n"
    "<DirS><DirT>Heat the cream to 80\xB0\x43.</DirT><DirT>Bake.\r\n\r\nChill.</DirT></DirS>\r\n"
    "<Desc>A classic.</Desc><Natn>French</Natn><Srce>Le Livre</Srce>\r\n"
    "<AltS label=\"Internet Address\" source=\"https://example.org/creme\"/>\r\n"
    "<CpyR>1999 Ann</CpyR><Yield unit=\"ramekins\" qty=\"6\"/><TTim elapsed=\"5:00\"/>\r\n"
    "<AltT label=\"Cook\" elapsed=\"0:45\"/><RatS><RatE name=\"Taste\" value=\"5\"/></RatS>\r\n"
    "<SrvI>With berries &amp; mint.</SrvI><Note>Use vanilla &eacute;clat.</Note>\r\n"
    "<Nutr>Per serving: 400 calories</Nutr></RcpE>\r\n"
    "<RcpE name=\"Toast\"><DirS><DirT>Toast.</DirT></DirS></RcpE>\r\n"
    "</mx2>\r\n";
// The sample's single Windows-1252 bytes appear here as UTF-8 sequences. Serv gives servings, PrpT
// "1:30" gives "prep 1 h 30 min", TTim "5:00" gives "total 5 h", and AltT Cook gives "cook 45
// min". The IngR with code "S" opens the TOPPING group for the ingredient after it, and IPrp joins
// with " -- ". A DirT holding a blank line becomes two steps. CpyR, SrvI and Note become labelled
// directions. "&amp;" and "&eacute;" are decoded. RTxt, Summ, INtI, RatS and Nutr appear nowhere.
inline const char* const mx2_recipes[] = {
    "Cr\xC3\xA8me Br\xC3\xBBl\xC3\xA9\x65 | yield 6 ramekins | servings 4 | prep 1 h 30 min | cook 45 min"
    " | total 5 h | ingredients: 2 cups cream -- heavy | ingredients[TOPPING]: 3 tablespoons sugar & spice"
    " | directions: Heat the cream to 80\xC2\xB0\x43. / Bake. / Chill. | directions[Copyright]: 1999 Ann"
    " | directions[Serving Ideas]: With berries & mint. | directions[Notes]: Use vanilla \xC3\xA9\x63lat."
    " | description A classic. | categories Desserts, French | cuisine French | author Ann Baker"
    " | source Le Livre, https://example.org/creme",
    "Toast | directions: Toast.",
};

// Gourmet's XML: a group of ingredients, an optional ingredient, an ingredient reference and an
// embedded image, with a second, minimal recipe.
inline const char* const gourmet_sample =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE gourmetDoc>\n"
    "<gourmetDoc>\n"
    "  <recipe id=\"7\">\n"
    "    <title>Lentil Soup</title>\n"
    "    <category>Soups</category><category>Winter</category>\n"
    "    <cuisine>Indian</cuisine>\n"
    "    <source>My notebook</source>\n"
    "    <link>https://example.org/lentils</link>\n"
    "    <yields>4 bowls</yields>\n"
    "    <preptime>10 minutes</preptime>\n"
    "    <cooktime>40 minutes</cooktime>\n"
    "    <rating>4/5 stars</rating>\n"
    "    <image format=\"jpeg\"><![CDATA[/9j/4AAQSkZJRg==]]></image>\n"
    "    <ingredient-list>\n"
    "      <ingredient><amount>1</amount><unit>cup</unit><item>red lentils</item><key>lentil</key></ingredient>\n"
    "      <inggroup><groupname>Tadka</groupname>\n"
    "        <ingredient optional=\"yes\"><amount>1</amount><unit>tsp</unit><item>cumin seeds</item>"
    "<key>cumin</key></ingredient>\n"
    "        <ingredient><item>ghee</item></ingredient>\n"
    "      </inggroup>\n"
    "      <ingref refid=\"3\" amount=\"2\">naan</ingref>\n"
    "    </ingredient-list>\n"
    "    <instructions>Rinse the lentils.\n\nSimmer 40 minutes.\nFry the tadka; pour over.</instructions>\n"
    "    <modifications>Lime juice at the end.</modifications>\n"
    "  </recipe>\n"
    "  <recipe><title>Rice</title><servings>2</servings><instructions>Boil.</instructions></recipe>\n"
    "</gourmetDoc>\n";
// optional="yes" adds "(optional)". The ingref becomes "2 naan", listed after ghee under the Tadka
// heading though it sits outside the inggroup. Times keep their own words, unlike MasterCook's.
// Both the blank line and the single line feed in instructions separate steps. The id, rating, key
// and image appear nowhere.
inline const char* const gourmet_recipes[] = {
    "Lentil Soup | yield 4 bowls | prep 10 minutes | cook 40 minutes | ingredients: 1 cup red lentils"
    " | ingredients[Tadka]: 1 tsp cumin seeds (optional); ghee; 2 naan"
    " | directions: Rinse the lentils. / Simmer 40 minutes. / Fry the tadka; pour over."
    " | directions[Notes]: Lime juice at the end. | categories Soups, Winter | cuisine Indian"
    " | source My notebook, https://example.org/lentils",
    "Rice | servings 2 | directions: Boil.",
};

// Krecipes XML with a namespace, ranged amounts, a group, substitutes and ratings.
inline const char* const krecipes_sample =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n"
    "<krecipes version=\"2.0\" lang=\"de\" xmlns=\"http://krecipes.sourceforge.net/krecipes/\">\n"
    "<krecipe>\n"
    "<krecipes-description>\n"
    "<title>K\xC3\xA4sesp\xC3\xA4tzle</title>\n"
    "<author>Anna</author><author>Ben</author>\n"
    "<pictures><pic format=\"JPEG\" id=\"1\"><![CDATA[/9j/4AAQ]]></pic></pictures>\n"
    "<category><cat>Main</cat><cat>Swabian</cat></category>\n"
    "<yield><amount><min>2</min><max>3</max></amount><type>servings</type></yield>\n"
    "<preparation-time>01:05</preparation-time>\n"
    "</krecipes-description>\n"
    "<krecipes-ingredients>\n"
    "<ingredient><name>flour</name><amount>400</amount><unit>g</unit></ingredient>\n"
    "<ingredient-group name=\"Topping\">\n"
    "<ingredient><name>onions</name><amount><min>2</min><max>0</max></amount><unit></unit>"
    "<prep>sliced</prep><substitutes><ingredient><name>shallots</name></ingredient></substitutes>"
    "</ingredient>\n"
    "</ingredient-group>\n"
    "</krecipes-ingredients>\n"
    "<krecipes-instructions>Make the dough.\nBoil the sp\xC3\xA4tzle.</krecipes-instructions>\n"
    "<krecipes-ratings><rating><comment>good</comment></rating></krecipes-ratings>\n"
    "</krecipe>\n"
    "<krecipe><krecipes-description><title>Tee</title><serving>1</serving></krecipes-description>"
    "</krecipe>\n"
    "</krecipes>\n";
// min 2 and max 3 give "2-3 servings", while the onions' max of 0 leaves just "2". The empty unit
// is left out, and prep follows after a comma. preparation-time "01:05" gives "1 h 5 min", and the
// two authors join with a comma. The substitute and the rating comment appear nowhere. The second
// recipe's `serving` gives "servings 1".
inline const char* const krecipes_recipes[] = {
    "K\xC3\xA4sesp\xC3\xA4tzle | yield 2-3 servings | prep 1 h 5 min | ingredients: 400 g flour"
    " | ingredients[Topping]: 2 onions, sliced | directions: Make the dough. / Boil the sp\xC3\xA4tzle."
    " | categories Main, Swabian | author Anna, Ben",
    "Tee | servings 1",
};

// MyCookbook's XML, stored below as cookbook.xml inside the .mcb zip with the image its imagepath
// names.
inline const char* const mycookbook_xml =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<cookbook>\n"
    "<recipe>\n"
    "<title>Pancakes</title>\n"
    "<preptime>5 min</preptime><cooktime>15 min</cooktime><totaltime>20 min</totaltime>\n"
    "<quantity>8 pancakes</quantity>\n"
    "<description>Sunday breakfast.</description>\n"
    "<lang>en</lang>\n"
    "<category>Breakfast</category><category>Sweet</category>\n"
    "<url>https://example.org/pancakes</url>\n"
    "<source><li>Mum</li></source>\n"
    "<ingredient><li>200 g flour</li><li>2 eggs</li><li>For frying:</li><li>butter</li></ingredient>\n"
    "<recipetext><li>Whisk everything.</li><li>Fry in butter.</li></recipetext>\n"
    "<comments><li>Rest the batter.</li></comments>\n"
    "<imagepath>images/pancakes.jpg</imagepath>\n"
    "</recipe>\n"
    "<recipe><title>Porridge</title><quantity>2</quantity></recipe>\n"
    "</cookbook>\n";
// The li "For frying:" ends in a colon and opens the "For frying" group. recipetext becomes
// "steps" rather than "directions", comments become Notes, the url follows the source, and lang
// becomes language. A quantity with words becomes a yield ("8 pancakes"), while the bare "2" of
// Porridge becomes servings.
inline const char* const mycookbook_recipes[] = {
    "Pancakes | yield 8 pancakes | prep 5 min | cook 15 min | total 20 min | ingredients: 200 g flour; 2 eggs"
    " | ingredients[For frying]: butter | steps: Whisk everything. / Fry in butter."
    " | directions[Notes]: Rest the batter. | description Sunday breakfast. | categories Breakfast, Sweet"
    " | source Mum, https://example.org/pancakes | language en",
    "Porridge | servings 2",
};

// Paprika's JSON for one recipe, stored gzip-compressed inside the .paprikarecipes zip.
inline const char* const paprika_json =
    R"({"uid":"A1","name":"Guacamole","servings":"4 servings","prep_time":"10 mins","cook_time":"",)"
    R"("total_time":"10 mins","categories":["Dips","Mexican"],"source":"Cookbook",)"
    R"("source_url":"https://example.org/guac","description":"Chunky.",)"
    R"("ingredients":"3 avocados\n1 lime, juiced\n\nTo serve:\ntortilla chips",)"
    R"("directions":"Mash the avocados.\nStir in the lime.","notes":"Keep the stone in.",)"
    R"("rating":5,"photo_data":null,"nutritional_info":"","difficulty":""})";
// The empty strings and the null photo leave no field. "To serve:" after the blank line opens a
// group, and "4 servings" is kept as a yield. The uid, rating and difficulty appear nowhere.
inline const char* const paprika_recipe =
    "Guacamole | yield 4 servings | prep 10 mins | total 10 mins | ingredients: 3 avocados; 1 lime, juiced"
    " | ingredients[To serve]: tortilla chips | directions: Mash the avocados. / Stir in the lime."
    " | directions[Notes]: Keep the stone in. | description Chunky. | categories Dips, Mexican"
    " | source Cookbook, https://example.org/guac";

// schema.org JSON with an @graph: a WebPage entry that is no recipe, then two Recipe entries.
inline const char* const schema_json =
    R"({"@context":"https://schema.org","@graph":[{"@type":"WebPage","name":"x"},)"
    R"({"@type":"Recipe","name":"Flapjacks","recipeYield":"12","prepTime":"PT10M",)"
    R"("recipeIngredient":["250 g oats","125 g butter"],"recipeInstructions":[{"@type":"HowToStep",)"
    R"("text":"Melt."},{"@type":"HowToStep","text":"Bake."}],"recipeCategory":"Bakes"},)"
    R"({"@type":"Recipe","name":"Scones"}]})";
// "PT10M" gives "prep 10 min", the HowToStep texts become "steps", and the bare-named second entry
// still counts as a recipe.
inline const char* const schema_recipes[] = {
    "Flapjacks | yield 12 | prep 10 min | ingredients: 250 g oats; 125 g butter | steps: Melt. / Bake."
    " | categories Bakes",
    "Scones",
};

// Writes one sample of every export as `folder/name`; the names and the
// number of recipes each holds.
struct SampleFile {
    // A file name relative to the folder passed to write_format_samples.
    const char* name;
    // How many recipes the file should yield.
    std::size_t recipes;
};
// Writes five plain files and three zip archives; the list returned names them in the same order
// with their recipe counts.
inline std::vector<SampleFile> write_format_samples(const QString& folder)
{
    // True only when the file opened for writing and every byte was written.
    const auto write = [&folder](const char* name, const QByteArray& bytes) {
        QFile file(folder + QLatin1Char('/') + QLatin1String(name));
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    };
    // Each const char* sample becomes a QByteArray ending at its terminating zero byte.
    write("crisp.mxp", mxp_sample);
    write("creme.mx2", mx2_sample);
    write("soup.grmt", gourmet_sample);
    write("spaetzle.kreml", krecipes_sample);
    write("flapjacks.json", schema_json);
    // The image entry is not a real picture; it sits beside cookbook.xml as a second entry.
    ZipWriter cookbook(folder + QStringLiteral("/breakfast.mcb"));
    cookbook.add(QStringLiteral("images/pancakes.jpg"), QByteArray("\xFF\xD8\xFF\xE0 not a picture"), true);
    cookbook.add(QStringLiteral("cookbook.xml"), mycookbook_xml);
    cookbook.close();
    ZipWriter paprika(folder + QStringLiteral("/dips.paprikarecipes"));
    // The entry holds paprika_json gzip-compressed, not the plain text.
    paprika.add(QStringLiteral("Guacamole.paprikarecipe"), gzip(paprika_json));
    paprika.close();
    ZipWriter recipes(folder + QStringLiteral("/recipes.zip"));
    // The same schema JSON as flapjacks.json, beside an entry that is no recipe, so the archive
    // still counts 2.
    recipes.add(QStringLiteral("flapjacks.json"), schema_json);
    recipes.add(QStringLiteral("photo.png"), QByteArray("\x89PNG\r\n"));
    recipes.close();
    // Counts follow the *_recipes tables: Flapjacks and Scones give 2 for each JSON file, and the
    // Paprika archive holds one recipe.
    return {{"crisp.mxp", 2},        {"creme.mx2", 2},   {"soup.grmt", 2},          {"spaetzle.kreml", 2},
            {"flapjacks.json", 2},   {"breakfast.mcb", 2}, {"dips.paprikarecipes", 1}, {"recipes.zip", 2}};
}
