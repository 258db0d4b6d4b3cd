/*
 * Checks that document_xhtml turns HTML parsed by a QTextDocument into well-formed XHTML. Each
 * case is checked three ways: the output must parse, must contain each "present" substring and
 * must lack each "absent" one. The input passes through Qt's own HTML parser first, so the
 * expected forms are those of a document's formatting rather than of the source tags.
 */
#include "XhtmlWriter.h"

#include <QTextDocument>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

// The UTF-8 input is parsed by setHtml into the document's blocks and formats, and document_xhtml
// serialises that structure, not the original text.
QString xhtml_of(const char* html)
{
    QTextDocument document;
    document.setHtml(QString::fromUtf8(html));
    return document_xhtml(document);
}

// The fragment is wrapped in one XHTML div so that output with several top-level elements still
// parses as a single document; any parse error while reading to the end gives false.
bool well_formed(const QString& fragment)
{
    QXmlStreamReader reader(QLatin1String("<div xmlns=\"http://www.w3.org/1999/xhtml\">") + fragment +
                            QLatin1String("</div>"));
    while (!reader.atEnd())
        reader.readNext();
    return !reader.hasError();
}

// Unlike the reader in markup_test, here formatting survives as CSS, with FONT COLOR=red becoming
// color #ff0000 and SIZE=5 becoming x-large, and tables stay tables with each cell's text in its
// own paragraph and COLSPAN kept as colspan.
TEST(XhtmlWriter, TagSoupBecomesWellFormedXhtml)
{
    const struct {
        const char* html;
        std::vector<const char*> present;
        std::vector<const char*> absent;
    } cases[] = {
        {"<P>one<P>two<BR>three", {"<p>one</p>", "two<br/>three"}, {"<P>", "<BR>"}},
        {"<B>bold <I>both</B> italic</I>", {"<b>bold </b>", "<b><i>both</i></b>"}, {}},
        {"<FONT COLOR=red SIZE=5>big red</FONT>", {"color: #ff0000", "font-size: x-large", ">big red<"}, {"<font"}},
        {"<CENTER>middle</CENTER>", {"text-align: center", ">middle<"}, {"<center"}},
        {"<UL><LI>a<LI>b<UL><LI>inner</UL><LI>c</UL>",
         {"<ul><li>a</li><li>b<ul><li>inner</li></ul></li><li>c</li></ul>"}, {}},
        {"<OL TYPE=a><LI>first</OL>", {"<ol type=\"a\"><li>first</li></ol>"}, {}},
        {"<TABLE><TR><TD>2<TD>eggs<TR><TD COLSPAN=2>whisked</TABLE>",
         {"<table><tbody><tr><td><p>2</p></td><td><p>eggs</p></td></tr>", "<td colspan=\"2\">"}, {}},
        {"salt &amp; pepper &lt;to taste&gt; a&b", {"salt &amp; pepper &lt;to taste&gt; a&amp;b"}, {}},
        {"<IMG SRC=\"/etc/passwd\">picture", {">picture<"}, {"img", "passwd"}},
        {"<A HREF=\"http://example.org/a?b=1&c=2\">site</A> <A HREF=\"javascript:alert(1)\">bad</A>",
         {"<a href=\"http://example.org/a?b=1&amp;c=2\">site</a>", ">bad<"}, {"javascript"}},
        {"<H1>Heading</H1>", {"<h3>Heading</h3>"}, {"<h1"}},
        {"bell\x07 and \xC2\x85 gone", {">bell and gone<"}, {}},
    };
    // Every failure message carries both the input and the whole output, so one failing case shows
    // what was produced.
    for (const auto& c : cases) {
        const QString xhtml = xhtml_of(c.html);
        EXPECT_TRUE(well_formed(xhtml)) << c.html << "\n" << xhtml.toStdString();
        for (const char* text : c.present)
            EXPECT_TRUE(xhtml.contains(QString::fromUtf8(text))) << c.html << "\nlacks " << text << "\n"
                                                                 << xhtml.toStdString();
        // Absent substrings check that dropped markup such as img, javascript links and h1 left no
        // trace anywhere in the output.
        for (const char* text : c.absent)
            EXPECT_FALSE(xhtml.contains(QString::fromUtf8(text)))
                << c.html << "\nholds " << text << "\n"
                << xhtml.toStdString();
    }
}

}  // namespace
