// The readers of recipe managers' exports, on a sample of each format: what
// they find, what a record keeps of it, and what damaged files give.
#include "GourmetReader.h"
#include "KrecipesReader.h"
#include "MasterCookTextReader.h"
#include "MasterCookXmlReader.h"
#include "MyCookbookReader.h"
#include "PaprikaReader.h"
#include "RecipeFields.h"
#include "RecipeSourceFactory.h"
#include "SchemaJsonReader.h"
#include "TitleCase.h"
#include "export_reading.h"
#include "format_samples.h"
#include "recipe_description.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <string>
#include <vector>

namespace {

// Each recipe becomes one text, so whole recipes compare as strings and a mismatch prints
// readably.
std::vector<std::string> described(const std::vector<Recipe>& recipes)
{
    std::vector<std::string> out;
    for (const Recipe& recipe : recipes)
        out.push_back(describe(recipe));
    return out;
}

struct Format {
    const char* file;
    // Compared with the first name that detect_recipe_formats returns.
    const char* format;  // the first format whose check holds
    // A read_with instantiation, so each row carries its own reader.
    Read (*read)(const QString& path);
    std::vector<std::string> recipes;
};

// The plain JSON sample and the zipped one share a reader and the same expected recipes.
std::vector<Format> formats()
{
    return {
        {"crisp.mxp", "mastercook", read_with<MasterCookTextReader>,
         {std::begin(mxp_recipes), std::end(mxp_recipes)}},
        {"creme.mx2", "mastercook-xml", read_with<MasterCookXmlReader>,
         {std::begin(mx2_recipes), std::end(mx2_recipes)}},
        {"soup.grmt", "gourmet", read_with<GourmetReader>,
         {std::begin(gourmet_recipes), std::end(gourmet_recipes)}},
        {"spaetzle.kreml", "krecipes", read_with<KrecipesReader>,
         {std::begin(krecipes_recipes), std::end(krecipes_recipes)}},
        {"breakfast.mcb", "mycookbook", read_with<MyCookbookReader>,
         {std::begin(mycookbook_recipes), std::end(mycookbook_recipes)}},
        {"dips.paprikarecipes", "paprika", read_with<PaprikaReader>, {paprika_recipe}},
        {"flapjacks.json", "json", read_with<SchemaJsonReader>,
         {std::begin(schema_recipes), std::end(schema_recipes)}},
        {"recipes.zip", "json", read_with<SchemaJsonReader>,
         {std::begin(schema_recipes), std::end(schema_recipes)}},
    };
}

class ExportReadersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed assertion in SetUp ends the test before its body runs.
        ASSERT_TRUE(dir_.isValid());
        write_format_samples(dir_.path());
    }

    QString path(const char* name) const { return dir_.filePath(QLatin1String(name)); }

    void write(const char* name, const QByteArray& bytes) { write_file(path(name), bytes); }

    QByteArray bytes_of(const char* name) const
    {
        QFile file(path(name));
        // An unreadable file gives an empty array rather than a failure.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir dir_;
};

}  // namespace

TEST_F(ExportReadersTest, ReadsEveryFieldOfEachFormatAndTellsTheFormatByItsContent)
{
    for (const Format& format : formats()) {
        const Read read = format.read(path(format.file));
        EXPECT_EQ(described(read.recipes), format.recipes) << format.file;
        // Whole samples must give no problem text at all.
        EXPECT_EQ(read.problem, "") << format.file;
        // The format is told from the file's content; the list may hold more than one match.
        const std::vector<const RecipeFormat*> detected = detect_recipe_formats(zstring(path(format.file).toStdString()));
        ASSERT_FALSE(detected.empty()) << format.file;
        EXPECT_STREQ(detected.front()->name, format.format) << format.file;
    }
}

TEST_F(ExportReadersTest, TheRecordsKeepEveryFieldTheFormatsCarry)
{
    for (const Format& format : formats()) {
        zstring message;
        const std::unique_ptr<RecipeSource> source =
            open_recipe_source(File(zstring(path(format.file).toStdString())), nullptr, message);
        // Without a source the rest of this test cannot run, so it stops here with the reason.
        ASSERT_TRUE(source) << message.str();
        std::vector<Recipe> read = format.read(path(format.file)).recipes;
        // The record keeps the title in capitals and its lists one name a line.
        for (Recipe& recipe : read) {
            recipe.title = upper_case_title(recipe.title);
            for (zstring* list : {&recipe.categories, &recipe.cuisine}) {
                std::string lines = list->str();
                // "Dessert, Fruit" becomes "Dessert\nFruit"; the search resumes at the newline,
                // which cannot start another ", ".
                for (std::size_t at = lines.find(", "); at != std::string::npos; at = lines.find(", ", at))
                    lines.replace(at, 2, "\n");
                *list = zstring(lines);
            }
        }
        std::vector<Recipe> kept;
        SafeNameTaggedRecord record;
        // Records are taken until the source reports none left.
        while (source->next(record))
            kept.push_back(recipe_from_record(record.view()));
        EXPECT_EQ(described(kept), described(read)) << format.file;
    }
}

namespace {

std::vector<std::string> titles(const Read& read)
{
    std::vector<std::string> out;
    for (const Recipe& recipe : read.recipes)
        out.push_back(recipe.title.str());
    return out;
}

QByteArray cut_at(const char* sample, const char* before)
{
    const QByteArray bytes(sample);
    const qsizetype at = bytes.indexOf(before);
    EXPECT_GE(at, 0) << before;
    // The sample up to, not including, the first place where the marker occurs; a missing marker
    // is reported as a failure.
    return bytes.left(at);
}

QByteArray replaced(const char* sample, const char* from, const char* to)
{
    return QByteArray(sample).replace(from, to);
}

// With stored true the entries are written as they are, so an entry's text can be found and
// changed in the archive's bytes.
QByteArray zip_of(const QString& path, const std::vector<std::pair<QString, QByteArray>>& entries,
                  bool stored = false)
{
    {
        ZipWriter zip(path);
        for (const auto& [name, bytes] : entries)
            EXPECT_TRUE(zip.add(name, bytes, stored));
        EXPECT_TRUE(zip.close());
    }
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

TEST_F(ExportReadersTest, ADamagedFileGivesTheRecipesBeforeTheDamage)
{
    const QByteArray gzipped = gzip(paprika_json);
    // Stored, so that "Flapjacks" appears in the archive's bytes for the check sum case below.
    const QByteArray zipped = zip_of(path("whole.zip"), {{"a.json", schema_json}}, true);
    struct Case {
        const char* what;
        Read (*read)(const QString& path);
        QByteArray bytes;
        std::vector<std::string> titles;
        // Compared as a prefix; an empty prefix accepts any problem or none.
        const char* problem;  // how the problem starts
    };
    // Each case pairs a damaged file with the recipes read before the damage.
    const Case cases[] = {
        {"MasterCook text cut in the directions", read_with<MasterCookTextReader>,
         cut_at(mxp_sample, "a baking dish."), {"Apple Crisp"}, ""},
        {"MasterCook XML cut in the second recipe", read_with<MasterCookXmlReader>,
         cut_at(mx2_sample, "<DirS><DirT>Toast."), {"Cr\xC3\xA8me Br\xC3\xBBl\xC3\xA9\x65", "Toast"},
         "The file is damaged at line 21 (Premature end of document.)"},
        {"MasterCook XML with a wrong end tag", read_with<MasterCookXmlReader>,
         replaced(mx2_sample, "</CatS>", "</CatX>"), {"Cr\xC3\xA8me Br\xC3\xBBl\xC3\xA9\x65"},
         "The file is damaged at line 8"},
        {"Gourmet cut in the ingredients", read_with<GourmetReader>, cut_at(gourmet_sample, "<inggroup>"),
         {"Lentil Soup"}, "The file is damaged at line"},
        {"Krecipes cut after the first recipe", read_with<KrecipesReader>, cut_at(krecipes_sample, "<krecipe><k"),
         {"K\xC3\xA4sesp\xC3\xA4tzle"}, "The file is damaged at line"},
        {"JSON cut", read_with<SchemaJsonReader>, cut_at(schema_json, "\"Scones\""), {},
         "The JSON was not read: "},
        {"a cookbook whose XML is cut", read_with<MyCookbookReader>,
         zip_of(path("cut.mcb"), {{"cookbook.xml", cut_at(mycookbook_xml, "<title>Porridge")}}), {"Pancakes"},
         "The file is damaged at line"},
        {"a Paprika entry cut short among whole ones", read_with<PaprikaReader>,
         zip_of(path("cut.paprikarecipes"), {{"a", gzipped.left(gzipped.size() / 2)}, {"b", gzipped}}),
         {"Guacamole"}, "1 of its entries are damaged"},
        {"an entry whose check sum fails", read_with<SchemaJsonReader>,
         QByteArray(zipped).replace("Flapjacks", "Glapjacks"), {"Glapjacks", "Scones"},
         "1 of its entries are damaged; what could be read of them was read."},
        {"an archive cut in half", read_with<PaprikaReader>,
         zip_of(path("half.zip"), {{"a", gzipped}, {"b", gzipped}}).left(gzipped.size()), {},
         "The file is no ZIP archive, or a damaged one."},
    };
    // Every case is written to the same file name, replacing the one before.
    for (const Case& c : cases) {
        write("damaged", c.bytes);
        const Read read = c.read(path("damaged"));
        EXPECT_EQ(titles(read), c.titles) << c.what;
        // rfind with a start of 0 matches only at the beginning, so this tests that the problem
        // starts with the expected text.
        EXPECT_EQ(read.problem.rfind(c.problem, 0), 0u) << c.what << ": " << read.problem;
    }
}

TEST_F(ExportReadersTest, AByteDamagedAnywhereEndsTheReadingWithoutMoreRecipes)
{
    // Forty places spread over each file, headers and contents alike.
    for (const Format& format : formats()) {
        const QByteArray whole = bytes_of(format.file);
        // A 1000-byte file gets a step of 26 and is damaged at 0, 26, 52 and so on up to 988: 39
        // places.
        for (qsizetype at = 0; at < whole.size(); at += whole.size() / 40 + 1) {
            QByteArray damaged = whole;
            // XOR with a nonzero value always changes the byte.
            damaged[at] = static_cast<char>(damaged[at] ^ 0x5A);
            write("damaged", damaged);
            const Read read = format.read(path("damaged"));
            // Only the count is checked: a damaged file must end its reading without giving more
            // recipes than the whole one.
            ASSERT_LE(read.recipes.size(), format.recipes.size()) << format.file << " at " << at;
        }
    }
}
