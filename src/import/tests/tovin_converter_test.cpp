/*
 * Checks TovinConverter, which turns an HTML page into one record per bold element: an upper-cased
 * title stripped of markup and line breaks, and content wrapped in <P>…</P> with line ends as
 * <BR>. The fixture writes each page into a temporary folder, opens it with open_input and drains
 * read_record until it returns 0. open_input must come before read_record, and a new open_input
 * starts over. Other tests bound the memory a huge recipe takes and check the messages of pages
 * that cannot be opened.
 */
#include "TovinConverter.h"
#include "allocation_probe.h"
#include "record_list.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace std::string_literals;

namespace {

// One record's TITLE and CONTENT as plain strings, so whole expected lists compare with ==.
struct Recipe {
    std::string title;
    std::string content;
    bool operator==(const Recipe& other) const { return title == other.title && content == other.content; }
};

// Lets gtest print both fields of each recipe when a list comparison fails.
std::ostream& operator<<(std::ostream& os, const Recipe& recipe)
{
    return os << '{' << recipe.title << " | " << recipe.content << '}';
}

// Drops the carriage return of each CR LF pair and keeps lone carriage returns. After an erase,
// pos holds the line feed, so the next search starts there. Example: "a\r\n\r\nb" becomes
// "a\n\nb".
std::string unix_line_ends(std::string text)
{
    for (std::size_t pos = text.find("\r\n"); pos != std::string::npos; pos = text.find("\r\n", pos))
        text.erase(pos, 1);
    return text;
}

// Each test gets its own temporary folder, which is removed together with its pages when the test
// ends.
class ConverterTest : public ::testing::Test {
protected:
    std::string write_page(const std::string& name, const std::string& bytes)
    {
        const std::string path = dir.filePath(QString::fromStdString(name)).toStdString();
        // Binary mode keeps CR LF pairs and zero bytes as written. The temporary stream is closed
        // at the end of the statement, so the page is on disk before its path is returned.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    // Every record of the page; the record object is reused as the import
    // thread reuses it.
    std::vector<Recipe> convert(const std::string& bytes)
    {
        TovinConverter converter;
        zstring message;
        EXPECT_EQ(converter.open_input(File(write_page("page.html", bytes).c_str()), message), 1);
        EXPECT_TRUE(message.empty());
        SafeNameTaggedRecord record;
        zstring scratch;
        std::vector<Recipe> recipes;
        // The cap of 1000 records stops the loop even if the converter never reports an end.
        while (converter.read_record(record, scratch) && recipes.size() < 1000) {
            EXPECT_TRUE(scratch.empty());
            // Four items: the names TITLE and CONTENT and their values.
            EXPECT_EQ(record.item_count(), 4u) << "two fields, a name and a value each";
            zstring title, content;
            record.get("TITLE", title);
            record.get("CONTENT", content);
            recipes.push_back({title.str(), content.str()});
        }
        // A read after the last record must still return 0, not start the page again.
        EXPECT_EQ(converter.read_record(record, scratch), 0) << "the end of the page stays the end";
        return recipes;
    }

    QTemporaryDir dir;
};

}  // namespace

TEST_F(ConverterTest, PagesGiveTheirRecipes)
{
    struct Case {
        const char* what;
        std::string page;
        std::vector<Recipe> recipes;
    };
    // "<B>T</B>" followed by 50000 "<B>:" and one "</B>". The expected recipe is T with 50000
    // colons, because each colon sub-heading stays in the content.
    const std::string many_subheadings = [] {
        std::string page = "<B>T</B>";
        for (int i = 0; i < 50000; ++i)
            page += "<B>:";
        return page + "</B>";
    }();
    const Case cases[] = {
        {"bold tags of both cases and with attributes",
         "<html><body>\r\n<b>Tea</b>\r\nHot.\r\n<B class=\"x\">Coffee</B>\r\nStrong.\r\n<b\r\nid=3>Milk</b>Cold",
         {{"TEA", "<P><BR>Hot.<BR></P>"}, {"COFFEE", "<P><BR>Strong.<BR></P>"}, {"MILK", "<P>Cold</P>"}}},
        {"BR, BODY and BIG are no bold elements, nor is a closing tag",
         "<HTML><BODY><BR><BIG>Menu</BIG><B>Soup</B><BR>Hot<BR>\r\n<BODY>soup</B>\r\n<B>Stew</B>x",
         {{"SOUP", "<P>Hot<BR>soup<BR></P>"}, {"STEW", "<P>x</P>"}}},
        {"sub-headings with a colon stay in the recipe",
         "<B>Pie</B>\r\n<B>Ingredients:</B>\r\nFlour\r\n<b class=h>Method :</b> Bake.\r\n<B>Cake</B>: sweet\r\n",
         {{"PIE", "<P><BR>Ingredients:<BR>Flour<BR>Method : Bake.<BR></P>"}, {"CAKE", "<P>: sweet<BR></P>"}}},
        {"a bold element without a closing tag has no text and ends the recipe",
         "<B>Pie</B>a<B>b: c",
         {{"PIE", "<P>a</P>"}}},
        {"an empty title element",
         "<B>Soup</B>a<B></B>b<B>Tea</B>c",
         {{"SOUP", "<P>a</P>"}, {"", "<P>b</P>"}, {"TEA", "<P>c</P>"}}},
        {"line breaks and an entity in the content",
         "<B>Bread</B>\r\nServes 4\r\n\r\n1 cup flour &amp; salt\r\n<B>Buns</B>",
         {{"BREAD", "<P><BR>Serves 4<BR><BR>1 cup flour  salt<BR></P>"}, {"BUNS", "<P></P>"}}},
        {"titles lose markup, line breaks and outer spaces",
         "<B>  Apple <i>Pie</i> </B>x<B>Plum\r\nCake</B>y<B>Fig\r\n Roll</B>z<B>Date\rLoaf</B>",
         {{"APPLE PIE", "<P>x</P>"}, {"PLUM CAKE", "<P>y</P>"}, {"FIG  ROLL", "<P>z</P>"}, {"DATE LOAF", "<P></P>"}}},
        {"entities go, a bare & and ; stay",
         "<B>Fish &amp; Chips</B>\r\nSalt & pepper; lemon&nbsp;wedge &amp co",
         {{"FISH  CHIPS", "<P><BR>Salt & pepper; lemonwedge &amp co</P>"}}},
        {"accented letters survive",
         "<B>Cr\xC3\xA8me br\xC3\xBBl\xC3\xA9\x65</B>\r\nSucre, \xC5\x93ufs\t& cr\xC3\xA8me",
         {{"CR\xC3\x88ME BR\xC3\x9BL\xC3\x89\x45", "<P><BR>Sucre, \xC5\x93ufs & cr\xC3\xA8me</P>"}}},
        {"the last recipe runs to the end of the file",
         "<B>Only</B>\r\nLine one\r\nLine two",
         {{"ONLY", "<P><BR>Line one<BR>Line two</P>"}}},
        {"a tag cut off by the end of the file belongs to the last recipe",
         "<B>Soup</B>Hot <i never closed",
         {{"SOUP", "<P>Hot </P>"}}},
        {"a bold tag cut off by the end of the file",
         "<B>Soup</B>text<B",
         {{"SOUP", "<P>text</P>"}}},
        {"control bytes and a zero byte",
         "<B>Bin\x01" "ary</B>x\0y\xFF<B>Next</B>"s,
         {{"BIN ARY", "<P>x</P>"}, {"NEXT", "<P></P>"}}},
        {"many bold tags inside one sub-heading",
         many_subheadings,
         {{"T", "<P>" + std::string(50000, ':') + "</P>"}}},
        {"script and style text is no recipe text, and a bold tag inside it begins nothing",
         "<HTML><HEAD><SCRIPT>document.write('<B>Ad</B>');</SCRIPT><style>b { color: red }</style></HEAD>\r\n"
         "<B>Soup</B>\r\nHot<script type=\"text/javascript\">var t = '<B>x</B>';</script>\r\n<B>Tea</B>\r\n"
         "Cold<STYLE>p { }</STYLE>",
         {{"SOUP", "<P><BR>Hot<BR></P>"}, {"TEA", "<P><BR>Cold</P>"}}},
        {"a page without bold elements", "<HTML><BODY><P>No recipes.</P><BR><BIG>x</BIG></BODY></HTML>", {}},
        {"a title that never closes", "<B>Title without end\r\nand more", {}},
        {"an empty page", "", {}},
    };
    // Each page is run twice, once as written and once with its CR LF pairs turned into lone line
    // feeds, and both runs must give the same recipes.
    for (const Case& c : cases) {
        EXPECT_EQ(convert(c.page), c.recipes) << c.what;
        // A page with lone line feeds keeps the line structure it has with
        // carriage return and line feed pairs.
        EXPECT_EQ(convert(unix_line_ends(c.page)), c.recipes) << c.what << " (line feeds)";
    }
}

TEST_F(ConverterTest, LoneCarriageReturnsAndLineFeedsInContent)
{
    // In content a lone carriage return becomes a space and each line feed becomes <BR>:
    // "x\ry\n\nz" gives "x y<BR><BR>z".
    EXPECT_EQ(convert("<B>A</B>x\ry\n\nz"), (std::vector<Recipe>{{"A", "<P>x y<BR><BR>z</P>"}}));
}

TEST_F(ConverterTest, AHugeRecipeIsHeldAtMostTwiceWhileReadIntoABook)
{
    // Every line feed becomes a line break of four bytes.
    const std::size_t feeds = 1u << 20;
    TovinConverter converter;
    zstring message;
    // 1<<20 line feeds give 1048576 breaks of four bytes each.
    ASSERT_EQ(converter.open_input(File(write_page("feeds.html", "<B>Feeds</B>" + std::string(feeds, '\n')).c_str()),
                                   message), 1);
    SafeNameTaggedRecord record;
    zstring scratch;
    std::size_t peak = 0;
    {
        // The probe measures only the allocations made inside this block: the read and the copy
        // into the book.
        AllocationProbe probe;
        ASSERT_EQ(converter.read_record(record, scratch), 1);
        // The record and the book's copy of it; the scratch text is let go.
        RecordList book;
        book.append(record);
        // Taken while the book's copy still exists, so the peak covers both copies.
        peak = probe.peak_in_use();
    }
    std::string_view content;
    ASSERT_TRUE(record.value("CONTENT", content));
    // 4 × 1048576 + 7 = 4194311, where the 7 is "<P>" plus "</P>".
    ASSERT_EQ(content.size(), 4 * feeds + 7);
    // The limit is 2¼ times the content, about 9.4 MB here: room for the record and the book's
    // copy, but not for a third copy such as the scratch text.
    EXPECT_LE(peak, content.size() * 9 / 4);
}

TEST_F(ConverterTest, OpenInputReportsWhyAPageCannotBeRead)
{
    TovinConverter converter;
    SafeNameTaggedRecord record;
    zstring scratch("stale");
    // With nothing open, read_record returns 0 and still clears the scratch text it was given.
    EXPECT_EQ(converter.read_record(record, scratch), 0) << "nothing is open";
    EXPECT_TRUE(scratch.empty());

    zstring message;
    EXPECT_EQ(converter.open_input(File((dir.path() + "/missing.html").toUtf8().constData()), message), 0);
    EXPECT_EQ(message.str(), "File Not Found.");
    // A folder gives the same message as a missing file.
    EXPECT_EQ(converter.open_input(File(dir.path().toUtf8().constData()), message), 0);
    EXPECT_EQ(message.str(), "File Not Found.");

    const std::string locked = write_page("locked.html", "<B>x</B>y");
    ::chmod(locked.c_str(), 0);
    if (::geteuid() != 0) {
        EXPECT_EQ(converter.open_input(File(locked.c_str()), message), 0);
        EXPECT_EQ(message.str(), "Unable to open file for reading.");
    }

    // Opening another page starts over.
    EXPECT_EQ(converter.open_input(File(write_page("a.html", "<B>One</B>1").c_str()), message), 1);
    EXPECT_TRUE(message.empty());
    EXPECT_EQ(converter.read_record(record, scratch), 1);
    EXPECT_EQ(converter.open_input(File(write_page("b.html", "<B>Two</B>2").c_str()), message), 1);
    EXPECT_EQ(converter.read_record(record, scratch), 1);
    zstring title;
    record.get("TITLE", title);
    EXPECT_EQ(title.str(), "TWO");

    // A page that cannot be opened leaves nothing to read.
    EXPECT_EQ(converter.open_input(File(write_page("c.html", "<B>Three</B>3<B>Four</B>4").c_str()), message), 1);
    EXPECT_EQ(converter.open_input(File((dir.path() + "/missing.html").toUtf8().constData()), message), 0);
    EXPECT_EQ(converter.read_record(record, scratch), 0);
}
