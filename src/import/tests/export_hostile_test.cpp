// Files made to hurt the readers of recipe managers' exports: entity
// expansion, archives that unpack into far more than they hold, recipes of
// endless lines, endless nesting. Each read ends, within its bounds, and
// says what it passed over.
#include "GourmetReader.h"
#include "PaprikaReader.h"
#include "RecipeBuilder.h"
#include "SchemaJsonReader.h"
#include "export_reading.h"
#include "format_samples.h"

#include <QFile>
#include <QTemporaryDir>

#include <string>

namespace {

// Each test gets its own temporary folder; read() keeps the problem text in problem_ for the
// expectation after it.
class ExportHostileTest : public ::testing::Test {
protected:
    QString path(const char* name) const { return dir_.filePath(QLatin1String(name)); }

    void write(const char* name, const QByteArray& bytes) { write_file(path(name), bytes); }

    template <class Reader>
    std::vector<Recipe> read(const char* name)
    {
        Read read = read_with<Reader>(path(name));
        problem_ = read.problem;
        return read.recipes;
    }

    // Removed together with its files when the fixture is destroyed.
    QTemporaryDir dir_;
    std::string problem_;
};

}  // namespace

TEST_F(ExportHostileTest, XmlThatDeclaresEntitiesIsNotRead)
{
    // Ten levels of ten references: 10^10 bytes from a few hundred.
    std::string entities = "<!ENTITY e0 \"lol\">";
    // Each level e1 to e10 holds ten references to the level below, so e10 would grow tenfold per
    // level from the three bytes of e0.
    for (int level = 1; level <= 10; ++level) {
        entities += "<!ENTITY e" + std::to_string(level) + " \"";
        for (int i = 0; i < 10; ++i)
            entities += "&e" + std::to_string(level - 1) + ";";
        entities += "\">";
    }
    write("bomb.grmt", QByteArray::fromStdString("<?xml version=\"1.0\"?><!DOCTYPE gourmetDoc [" + entities +
                                                 "]><gourmetDoc><recipe><title>&e10;</title></recipe>"
                                                 "</gourmetDoc>"));
    // Nothing is read from such a file, not even the title before the references are used.
    EXPECT_TRUE(read<GourmetReader>("bomb.grmt").empty());
    EXPECT_EQ(problem_, "The file declares entities of its own, which are not read.");
}

TEST_F(ExportHostileTest, AnEntryThatUnpacksPastItsBoundIsPassedOver)
{
    // 3 MB of spaces packs into very little, so it is well past an entry limit of 2 MB plus the
    // archive's size.
    const QByteArray spaces(3 << 20, ' ');
    {
        ZipWriter zip(path("bomb.paprikarecipes"));
        // The entry itself is small; only its gzip content unpacks to 3 MB.
        zip.add(QStringLiteral("bomb"), gzip(spaces));
        zip.add(QStringLiteral("guacamole"), gzip(paprika_json));
    }
    // Only the guacamole entry gives a recipe.
    EXPECT_EQ(read<PaprikaReader>("bomb.paprikarecipes").size(), 1u);
    EXPECT_EQ(problem_, "1 of its entries unpack to more than 2 MB each and were passed over.");

    {
        ZipWriter zip(path("bomb.zip"));
        // The same 3 MB, now as a JSON array read straight from the entry.
        zip.add(QStringLiteral("bomb.json"), '[' + spaces + ']');
        zip.add(QStringLiteral("recipes.json"), schema_json);
    }
    // recipes.json holds two recipes, and the limit is shown as 2 MB because the archive is far
    // below 1 MB.
    EXPECT_EQ(read<SchemaJsonReader>("bomb.zip").size(), 2u);
    EXPECT_EQ(problem_, "1 of its entries unpack to more than 2 MB each and were passed over.");
}

TEST_F(ExportHostileTest, AnArchiveStopsOnceItHasUnpackedPastItsBound)
{
    // Each entry within the entry bound; all of them far past the total.
    const QByteArray entry = '[' + QByteArray(3 << 19, ' ') + ']';
    {
        ZipWriter zip(path("bomb.zip"));
        for (int i = 0; i < 25; ++i)
            zip.add(QStringLiteral("bomb%1.json").arg(i), entry);
        zip.add(QStringLiteral("recipes.json"), schema_json);
    }
    // recipes.json comes after the entries that pass the total bound, so it is never reached.
    EXPECT_TRUE(read<SchemaJsonReader>("bomb.zip").empty());
    // The total bound depends on the archive's size, so the expected message is derived the same
    // way.
    const qint64 size = QFile(path("bomb.zip")).size();
    EXPECT_EQ(problem_, QStringLiteral("The archive unpacks to more than %1 MB; what came after that was not read.")
                            .arg((32 * (1 << 20) + 8 * size) >> 20)
                            .toStdString());
}

TEST_F(ExportHostileTest, JsonThatWouldCostFarMoreThanItsBytesIsNotRead)
{
    QByteArray lists = "[";
    // About 262,000 lists of one number, each four bytes, before the one recipe.
    while (lists.size() < (1 << 20))
        lists += "[1],";
    write("lists.json", lists + "{\"@type\":\"Recipe\",\"name\":\"Tea\"}]");
    // The whole document is refused, the recipe at its end included.
    EXPECT_TRUE(read<SchemaJsonReader>("lists.json").empty());
    EXPECT_EQ(problem_, "The JSON was not read: its lists and objects would take far more memory than its bytes.");
}

TEST_F(ExportHostileTest, ARecipeOfEndlessLinesIsCutShort)
{
    std::string document = "<gourmetDoc><recipe><title>Long</title><ingredient-list>";
    // 6000 ingredient lines in a single list, far more than a recipe is allowed to keep.
    for (int i = 0; i < 6000; ++i)
        document += "<ingredient><item>salt</item></ingredient>";
    document += "</ingredient-list></recipe><recipe><title>Short</title></recipe></gourmetDoc>";
    write("long.grmt", QByteArray::fromStdString(document));
    const std::vector<Recipe> recipes = read<GourmetReader>("long.grmt");
    ASSERT_EQ(recipes.size(), 2u);
    ASSERT_EQ(recipes[0].ingredients.size(), 1u);
    // The list is cut at most_lines rather than dropped.
    EXPECT_EQ(recipes[0].ingredients[0].lines.size(), RecipeBuilder::most_lines);
    // Cutting one recipe short does not stop the reading of the next.
    EXPECT_EQ(recipes[1].title.str(), "Short");
    EXPECT_EQ(problem_, RecipeBuilder::cut_message);
}

TEST_F(ExportHostileTest, EndlessNestingEnds)
{
    // 200,000 elements opened and never closed.
    const int depth = 200000;
    QByteArray document = "<gourmetDoc><recipe><title>Deep</title><notes>";
    for (int i = 0; i < depth; ++i)
        document += "<x>";
    document += "</notes></recipe><recipe><title>After</title></recipe></gourmetDoc>";
    write("deep.grmt", document);
    const std::vector<Recipe> recipes = read<GourmetReader>("deep.grmt");
    // Reading ends inside the deep notes, so the first recipe is kept and "After" is never
    // reached.
    ASSERT_EQ(recipes.size(), 1u);
    EXPECT_EQ(recipes[0].title.str(), "Deep");
    EXPECT_EQ(problem_, "The file nests its elements deeper than recipes do; what came after that was not read.");
}
