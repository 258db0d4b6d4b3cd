// The shapes exporters and editors give the formats besides the samples':
// MasterCook text written by other programs and by hand, and XML that is
// not quite XML.
#include "GourmetReader.h"
#include "MasterCookTextReader.h"
#include "export_reading.h"
#include "recipe_description.h"

#include <QTemporaryDir>

#include <string>
#include <vector>

namespace {

// Each read writes its bytes to the same file, "input", in a temporary folder owned by the
// fixture. A second read in one test therefore overwrites the first, and the folder is removed
// with the fixture.
class ExportShapesTest : public ::testing::Test {
protected:
    // Reads through read_with, which stops at 100 recipes and checks that the reader stays at its
    // end and has read every byte. Each recipe becomes its one-line description, so a whole recipe
    // compares as one string. The problem text that read_with returns is dropped here.
    template <class Reader>
    std::vector<std::string> read(const QByteArray& bytes)
    {
        const QString path = dir_.filePath(QStringLiteral("input"));
        write_file(path, bytes);
        std::vector<std::string> recipes;
        for (const Recipe& recipe : read_with<Reader>(path).recipes)
            recipes.push_back(describe(recipe));
        return recipes;
    }

    QTemporaryDir dir_;
};

// Every recipe in these cases is built after this line. The sixth case puts it twice, with only
// blank lines between, to show that the empty recipe it opens yields nothing.
const std::string mxp_header = "*  Exported from  MasterCook  *\n\n";

}  // namespace

TEST_F(ExportShapesTest, MasterCookTextAsOtherProgramsAndPeopleWriteIt)
{
    struct Case {
        const char* what;
        std::string text;
        std::vector<std::string> recipes;
    };
    const Case cases[] = {
        {"Windows-1252 bytes are kept; line feeds alone end lines",
         mxp_header + "Cr\xE8me\n\nRecipe By     : Ren\xE9\n\n  Amount  Measure       Ingredient\n"
                      "--------  ------------  --------------------------------\n   2      cups          cr\xE8me\n\n"
                      "Whisk.\n",
         {"Cr\xE8me | ingredients: 2 cups cr\xE8me | directions: Whisk. | author Ren\xE9"}},
        {"columns where the rule puts them, and lines that keep to none",
         mxp_header + "Soup\n\n------  ----------  ------\n  1     qt          stock\n"
                      "Salt and pepper to taste\n2 tbsp butter\n\nStir.\n",
         {"Soup | ingredients: 1 qt stock; Salt and pepper to taste; 2 tbsp butter | directions: Stir."}},
        {"no ingredient table: the directions follow the header",
         mxp_header + "Water\n\nRecipe By     : \nCategories    : Drinks\n\nPour it.\n",
         {"Water | directions: Pour it. | categories Drinks"}},
        {"a line ending in a colon is a label only when a quoted value follows",
         mxp_header + "Salad\n\n--------  ------------  ------\n\nMix these:\nlettuce and oil.\n\n"
                      "Cuisine: \"Greek\"\nCopyright:\n  \"2001 the\n  author\"\nT(Chill):\n  \"2:00\"\n",
         {"Salad | directions: Mix these: lettuce and oil. | directions[Notes]: Copyright: 2001 the author"
          " / T(Chill): 2:00 | cuisine Greek"}},
        {"after the rule: notes, serving ideas and ratings",
         mxp_header + "Pie\n\n--------  ------------  ------\n\nBake.\n- - - - - - - - - -\n\n"
                      "Ratings       : Taste 5\n\nServing Ideas : With cream\n\nNOTES : Freezes well.\n",
         {"Pie | directions: Bake. | directions[Notes]: Serving ideas: With cream / Freezes well."}},
        {"text before the first recipe and a recipe with nothing in it",
         "From: a@b.example\n\n" + mxp_header + "\n\n" + mxp_header + "Tea\n",
         {"Tea"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(read<MasterCookTextReader>(QByteArray::fromStdString(c.text)), c.recipes) << c.what;
    }
}

TEST_F(ExportShapesTest, XmlAsExportersWriteIt)
{
    // Wraps a title in the smallest Gourmet document, with an optional text before the root, so
    // each case changes only the declaration and the title's bytes.
    const auto gourmet = [](const std::string& declaration, const std::string& title) {
        return QByteArray::fromStdString(declaration + "<gourmetDoc><recipe><title>" + title +
                                         "</title></recipe></gourmetDoc>");
    };
    // Puts two marker bytes first, then the string's UTF-16 code units copied as raw bytes. The
    // length is size() * 2 because each QChar is two bytes.
    const auto utf16 = [](const QString& text) {
        return QByteArray("\xFF\xFE") +
               QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    };
    struct Case {
        const char* what;
        QByteArray bytes;
        const char* title;
    };
    const Case cases[] = {
        {"a bare ampersand is text", gourmet("", "Fish & chips &c"), "Fish & chips &c"},
        {"HTML's entities are their characters; unknown ones stay as text",
         gourmet("", "Caf&eacute;&nbsp;au&amp;lait &bogus; &#233;&#x2014;"),
         "Caf\xC3\xA9 au&lait &bogus; \xC3\xA9\xE2\x80\x94"},
        {"a reference to no character stays as text", gourmet("", "a&#0;b&#xD800;"), "a&#0;b&#xD800;"},
        {"control characters are spaces", gourmet("", "a\x01\x0B" "b"), "a b"},
        {"Latin-1 declared is read as Windows-1252",
         gourmet("<?xml version='1.0' encoding='ISO-8859-1'?>", "Cr\xE8me \x80 5"), "Cr\xC3\xA8me \xE2\x82\xAC 5"},
        {"UTF-8 declared with a stray Windows-1252 byte",
         gourmet("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "Cr\xC3\xA8me br\xFBl\xE9\x65"),
         "Cr\xC3\xA8me br\xC3\xBBl\xC3\xA9\x65"},
        {"UTF-16 is Qt's reader's to read",
         utf16(QString::fromUtf8(gourmet("<?xml version=\"1.0\" encoding=\"UTF-16\"?>", "Th\xC3\xA9"))),
         "Th\xC3\xA9"},
        {"a byte order mark and a declaration out of order",
         gourmet("\xEF\xBB\xBF<?xml version=\"1.0\" standalone=\"yes\" encoding=\"UTF-8\"?>\n", "Tea"), "Tea"},
        {"elements that close themselves, quotes holding \">\" and \"/\", count no depth",
         gourmet("", [] {
             // Builds 300 copies of a self-closing element and an empty element whose quoted
             // attributes hold ">" and "/". The title must still read "Tea", so none of these 600
             // elements may change where the reader takes the title text to be.
             std::string many;
             for (int i = 0; i < 300; ++i)
                 many += "<i a=\"/>\" b='>'/><i c=\"/\"></i>";
             return many + "Tea";
         }()),
         "Tea"},
        {"CDATA and comments are left as they are",
         gourmet("<!-- a & b -->", "<![CDATA[Salt & <pepper> &amp;]]>"), "Salt & <pepper> &amp;"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(read<GourmetReader>(c.bytes), std::vector<std::string>{c.title}) << c.what;
    }
}

TEST_F(ExportShapesTest, AnEndlessLineIsCutAndTheLinesAfterItStay)
{
    // The line is 5000 characters past the limit, so it is surely cut. The description keeps only
    // its first longest_line characters, and "Stir." still follows as its own paragraph, so
    // reading resumes at the next line.
    const std::string endless(MasterCookTextReader::longest_line + 5000, 'x');
    const std::vector<std::string> recipes =
        read<MasterCookTextReader>(QByteArray::fromStdString(mxp_header + "Long\n\n" + endless + "\n\nStir.\n"));
    ASSERT_EQ(recipes.size(), 1u);
    EXPECT_EQ(recipes[0], "Long | directions: " + endless.substr(0, MasterCookTextReader::longest_line) + " / Stir.");
}
