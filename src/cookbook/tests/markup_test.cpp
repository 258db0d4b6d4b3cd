// Recipe pages of any make read into the flow, written out as XHTML.
#include "MarkupReader.h"
#include "MarkupSink.h"
#include "XhtmlWriter.h"

#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// With the default shift of 2, an H1 comes out as h3, as one case below expects; a shift of 0
// leaves headings at their written level.
std::string xhtml_of(const std::string& html, int heading_shift = 2)
{
    std::string out;
    XhtmlWriter writer(out, nullptr);
    MarkupOptions options;
    options.heading_shift = heading_shift;
    read_markup(html, writer, options);
    return out;
}

// Wrapping in one XHTML div lets a fragment of several sibling blocks parse as a single document,
// and reading to the end surfaces any error.
bool well_formed(const std::string& fragment)
{
    QXmlStreamReader reader(QByteArray("<div xmlns=\"http://www.w3.org/1999/xhtml\">") +
                            QByteArray::fromStdString(fragment) + "</div>");
    while (!reader.atEnd())
        reader.readNext();
    return !reader.hasError();
}

TEST(MarkupReader, AnyPageBecomesWellFormedXhtml)
{
    // The cases show the reader's choices: paragraphs inside a list item become line breaks, table
    // cells of a row are joined into one paragraph, FONT and CENTER keep only their text, unknown
    // entities stay as escaped text, and images, scripts, styles, comments and javascript links
    // vanish while their surrounding text stays.
    const struct {
        const char* html;
        std::vector<const char*> present;
        std::vector<const char*> absent;
    } cases[] = {
        {"<B>Leeks</B><BR>2 leeks<BR><BR>salt<P>Wash them.", {"<p><b>Leeks</b><br/>2 leeks<br/><br/>salt</p>", "<p>Wash them.</p>"}, {"<P>", "<BR>"}},
        {"<P>  spaced \r\n  out  </P>", {"<p>spaced out</p>"}, {}},
        {"<B>bold <I>both</B> italic</I>", {"<b>bold</b> <b><i>both</i></b> <i>italic</i>"}, {}},
        {"<FONT COLOR=red SIZE=5>big red</FONT> <CENTER>middle</CENTER>", {"<p>big red</p>", "<p>middle</p>"}, {"font", "center"}},
        {"<UL><LI>a<LI>b<UL><LI>inner</UL><LI>c</UL>", {"<ul><li>a</li><li>b<ul><li>inner</li></ul></li><li>c</li></ul>"}, {}},
        {"<OL TYPE=a><LI>first</OL>", {"<ol type=\"a\"><li>first</li></ol>"}, {}},
        {"<LI>loose item", {"<ul><li>loose item</li></ul>"}, {}},
        {"<UL>straight in the list</UL>", {"<ul><li>straight in the list</li></ul>"}, {}},
        {"<UL><LI><P>one<P>two</UL>", {"<li>one<br/>two</li>"}, {}},
        {"<TABLE><TR><TD>2<TD>eggs<TR><TD COLSPAN=2>whisked</TABLE>", {"<p>2\xE2\x80\x83" "eggs</p>", "<p>whisked</p>"}, {"<table", "<td"}},
        {"salt &amp; pepper &lt;to taste&gt; a&b &deg;C &frac12; &#233;&#xE9; &bogus; &#0;",
         {"salt &amp; pepper &lt;to taste&gt; a&amp;b \xC2\xB0" "C \xC2\xBD \xC3\xA9\xC3\xA9 &amp;bogus; \xEF\xBF\xBD"}, {}},
        {"<IMG SRC=\"/etc/passwd\">picture<SCRIPT>alert('<b>x</b>')</SCRIPT><STYLE>p{}</STYLE><!-- note -->!",
         {"<p>picture!</p>"}, {"img", "passwd", "alert", "p{}", "note"}},
        {"<A HREF=\"http://example.org/a?b=1&amp;c=2\">site</A> <A HREF=\"javascript:alert(1)\">bad</A>",
         {"<a href=\"http://example.org/a?b=1&amp;c=2\">site</a> bad"}, {"javascript"}},
        {"<H1>Heading</H1>text", {"<h3>Heading</h3>", "<p>text</p>"}, {"<h1"}},
        {"<H6>deep</H6>", {"<h6>deep</h6>"}, {}},
        {"bell\x07 and \xC2\x85 gone\xEF\xBF\xBE", {"<p>bell and gone</p>"}, {}},
        {"a < b and c<d <3", {"<p>a &lt; b and c&lt;d &lt;3</p>"}, {}},
        {"</B></UL></LI></A>stray ends<B>open at the end", {"<p>stray ends<b>open at the end</b></p>"}, {}},
        {"<P CLASS=\"x>broken quote<P>next", {"next"}, {}},
        {"<A HREF='http://a.org/'>unclosed link", {"<a href=\"http://a.org/\">unclosed link</a></p>"}, {}},
        {"x<SUP>2</SUP> H<SUB>2</SUB>O <U>u</U> <S>s</S>", {"x<sup>2</sup> H<sub>2</sub>O <u>u</u> <s>s</s>"}, {}},
        {"<HR>", {"<hr/>"}, {}},
    };
    // Each case must parse, contain every present substring and lack every absent one; the message
    // shows input and output.
    for (const auto& c : cases) {
        const std::string xhtml = xhtml_of(c.html);
        EXPECT_TRUE(well_formed(xhtml)) << c.html << "\n" << xhtml;
        for (const char* text : c.present)
            EXPECT_NE(xhtml.find(text), std::string::npos) << c.html << "\nlacks " << text << "\n" << xhtml;
        for (const char* text : c.absent)
            EXPECT_EQ(xhtml.find(text), std::string::npos) << c.html << "\nholds " << text << "\n" << xhtml;
    }
}

// Markup already in recipe form keeps its structure: with shift 0 the h2 and h3 stay as they are,
// the class on p survives, classes on ul and ol are dropped, and the amount span comes out as b.
TEST(MarkupReader, RecipePageKeepsItsOwnHeadingsAndClasses)
{
    const std::string page =
        "<div class=\"recipe\"><p class=\"facts\"><b>Yield:</b> 4</p><h2>Ingredients</h2><h3>For the sauce</h3>"
        "<ul class=\"ingredients\"><li><span class=\"amount\">2</span> cups stock</li></ul>"
        "<h2>Directions</h2><ol class=\"steps\"><li>Stir.</li><li>Serve.</li></ol></div>";
    const std::string xhtml = xhtml_of(page, 0);
    EXPECT_TRUE(well_formed(xhtml)) << xhtml;
    for (const char* text : {"<p class=\"facts\"><b>Yield:</b> 4</p>", "<h2>Ingredients</h2>", "<h3>For the sauce</h3>",
                             "<ul><li><b>2</b> cups stock</li></ul>", "<ol><li>Stir.</li><li>Serve.</li></ol>"})
        EXPECT_NE(xhtml.find(text), std::string::npos) << "lacks " << text << "\n" << xhtml;
}

// Records what a reader hands on.
class Pieces : public MarkupSink {
public:
    // Only block starts and text are recorded; every other event is accepted and ignored.
    void begin_block(BlockKind, int) override { ++blocks; }
    void end_block() override {}
    void begin_list(ListKind) override {}
    void end_list() override {}
    void begin_item() override {}
    void end_item() override {}
    // The longest piece shows how finely text was split, and the concatenation shows that no byte
    // was lost or changed.
    void text(std::string_view utf8, const TextStyle&) override
    {
        longest = std::max(longest, utf8.size());
        all += utf8;
    }
    void line_break() override {}
    void rule() override {}

    int blocks = 0;
    std::size_t longest = 0;
    std::string all;
};

// A reader that handed on the whole text as one piece, or that rescanned unclosed tags, would fail
// the size bound or not finish in time.
TEST(MarkupReader, HugeTextComesInPiecesAndTagSoupInLinearTime)
{
    // Half a megabyte of one word, with letters of two and three bytes that
    // a piece must never cut.
    std::string word;
    // Each repeat adds 1 + 2 + 3 = 6 bytes, so 87382 repeats give 524292 bytes, just over half a
    // megabyte.
    while (word.size() < 512 * 1024)
        word += "x\xC3\xA9\xE2\x82\xAC";
    Pieces pieces;
    // Called without options, so the reader's defaults apply.
    read_markup("<p>" + word + "</p>", pieces);
    EXPECT_EQ(pieces.blocks, 1);
    // Equality fails if a piece boundary cut a multi-byte letter and it was replaced or dropped.
    EXPECT_EQ(pieces.all, word);
    // Each piece holds at most 73728 bytes, so the 524292 bytes must arrive in at least eight
    // pieces within one block.
    EXPECT_LE(pieces.longest, 72u * 1024);

    // Tags that never close, quotes that never end: each costs little, so a
    // reader quadratic in them would not finish.
    for (const std::string soup : {"<a x='", "<a <b ", "<!-- ", "<script>", "&#x12345678;"}) {
        std::string html;
        // Each soup is repeated until the input reaches 2 MiB, so each unfinished construct
        // appears many thousands of times.
        while (html.size() < 2 * 1024 * 1024)
            html += soup + "text ";
        Pieces ends;
        // The closing ">" gives every open tag or quote a possible end at the very last byte, the
        // case that makes a rescanning reader quadratic.
        read_markup(html + ">", ends);
        // Only a loose bound is checked on the output; finishing within the test's time is the
        // real check.
        EXPECT_LE(ends.all.size(), html.size()) << soup;
    }
}

}  // namespace
