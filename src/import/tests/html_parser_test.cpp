/*
 * Tests htmlParser's scanning primitives on in-memory streams: find_text, read_next_tag,
 * find_block and read_span, and the static remove_between and strip_tags. Each table case records
 * the return value, the offset reported and the bytes left in the stream afterwards. Later scans
 * start where an earlier one stopped, so both the result and the stream's stopping point are
 * pinned. page opens bytes for reading in binary mode, and rest drains what remains.
 */
#include "htmlParser.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

using namespace std::string_literals;

namespace {

std::istringstream page(const std::string& bytes)
{
    return std::istringstream(bytes, std::ios::in | std::ios::binary);
}

// The bytes from the stream's position on.
std::string rest(std::istream& is)
{
    // Reads to the end, so the stream is at its end afterwards and must be cleared before another
    // read.
    return std::string(std::istreambuf_iterator<char>(is), {});
}

}  // namespace

TEST(HtmlScannerTest, FindTextIgnoresCaseAndDoesNotRetryTheBreakingByte)
{
    // `position` is the offset where the match starts, and `after` is what remains past the
    // pattern. In "x</Bx</b>y", the first "</B" breaks at 'x' and matching resumes from there, so
    // the match starts at 5 and "y" remains. In "<<B>", the second '<' breaks the partial match
    // and is not tried again as a new start, so nothing is found.
    struct Case { const char* bytes; const char* pattern; int found; std::streamoff position; const char* after; };
    const Case cases[] = {
        {"ab<b>x", "<B", 1, 2, ">x"},
        {"<BR>", "<b", 1, 0, "R>"},
        {"<<B>", "<B", 0, 0, ""},
        {"x</Bx</b>y", "</B>", 1, 5, "y"},
        {"no match", "<B", 0, 0, ""},
        {"", "<B", 0, 0, ""},
    };
    htmlParser parser;
    for (const Case& c : cases) {
        auto is = page(c.bytes);
        // Seeded with -7, so an expected 0 proves the call wrote the offset, on failure as well.
        std::streamoff position = -7;
        EXPECT_EQ(parser.find_text(is, c.pattern, position), c.found) << c.bytes;
        EXPECT_EQ(position, c.position) << c.bytes;
        if (c.found)
            EXPECT_EQ(rest(is), c.after) << c.bytes;
        else
            EXPECT_TRUE(is.fail()) << c.bytes;
    }

    // A stream at its end stays failed: nothing is found any more.
    auto is = page("<B>");
    // The first search ran the stream to its end and left it failed, so the second search cannot
    // find "<B" although the bytes hold it.
    std::streamoff position;
    EXPECT_EQ(parser.find_text(is, "x", position), 0);
    EXPECT_EQ(parser.find_text(is, "<B", position), 0);
}

TEST(HtmlScannerTest, ReadNextTag)
{
    // The name runs from after '<' to whitespace or '>', so a comment's name is "!--". The text
    // runs from '<' up to, not including, '>', and position is the offset of '<'. A space right
    // after '<' gives 0 with an empty name, yet "< B>" is still consumed.
    struct Case { const char* bytes; int result; const char* name; const char* text; std::streamoff position; const char* after; };
    const Case cases[] = {
        {"x<B>y", 1, "B", "<B", 1, "y"},
        {"</B>", 1, "/B", "</B", 0, ""},
        {"ab<P align=center>t", 1, "P", "<P align=center", 2, "t"},
        {"<!-- note -->", 1, "!--", "<!-- note --", 0, ""},
        {"<B\r\nclass=x>", 1, "B", "<B\r\nclass=x", 0, ""},
        {"<\xC3\xA9t\x01>", 1, "\xC3\xA9t\x01", "<\xC3\xA9t\x01", 0, ""},
        {"< B>z", 0, "", "< B", 0, "z"},
        {"a < b", 0, "", "< b", 2, ""},
    };
    htmlParser parser;
    for (const Case& c : cases) {
        auto is = page(c.bytes);
        htmlTag tag;
        // Set to "stale" so the empty names in the failing cases prove that read_next_tag clears
        // the name.
        tag.name = "stale";
        EXPECT_EQ(parser.read_next_tag(is, tag), c.result) << c.bytes;
        EXPECT_EQ(tag.name.str(), c.name) << c.bytes;
        EXPECT_EQ(tag.text.str(), c.text) << c.bytes;
        EXPECT_EQ(tag.position, c.position) << c.bytes;
        is.clear();
        EXPECT_EQ(rest(is), c.after) << c.bytes;
    }
    auto none = page("no tags");
    htmlTag tag;
    EXPECT_EQ(parser.read_next_tag(none, tag), 0);
    EXPECT_TRUE(none.fail());
}

TEST(HtmlScannerTest, FindBlockMatchesTheElementNameExactly)
{
    // Only an element named exactly B, in either case, counts: BR, BODY and BIG are passed over,
    // so in the second case the block starts at offset 22. "<B<B>" starts at 2, the second "<B".
    // Inner text ends at a zero byte, and the stream is left at the closing tag.
    struct Case { std::string bytes; int result; const char* inner; std::streamoff position; const char* after; };
    const Case cases[] = {
        {"<B>Apple Pie</B>", 1, "Apple Pie", 0, "</B>"},
        {"<BR><BODY><BIG>x</BIG><b class=t>Tea</b>!", 1, "Tea", 22, "</b>!"},
        {"<B<B>Tea</B>", 1, "Tea", 2, "</B>"},
        {"<b\tid=1>Soup</B>", 1, "Soup", 0, "</B>"},
        {"<B>A <i>b</i>\r\nc</b>", 1, "A <i>b</i>\r\nc", 0, "</b>"},
        {"<B>x\0y</B>"s, 1, "x", 0, "</B>"},
        {"<B></B>rest", 0, "", 0, "rest"},
        {"<B>no close", 0, "", 0, ""},
        {"<BR><BIG>only</BIG>", 0, "", 0, ""},
        {"<B", 0, "", 0, ""},
    };
    htmlParser parser;
    for (const Case& c : cases) {
        auto is = page(c.bytes);
        htmlBlock block;
        EXPECT_EQ(parser.find_block("B", is, block), c.result) << c.bytes;
        EXPECT_EQ(block.inner_text.str(), c.inner) << c.bytes;
        if (c.result) {
            EXPECT_EQ(block.position, c.position) << c.bytes;
        }
        // An empty block returns 0 but still moves past its opening tag and leaves the stream good
        // at "</B>", so later bytes remain readable.
        if (c.result || *c.after) {
            EXPECT_FALSE(is.fail()) << c.bytes;
            EXPECT_EQ(rest(is), c.after) << c.bytes;
        } else {
            EXPECT_TRUE(is.fail()) << c.bytes;
        }
    }
}

TEST(HtmlScannerTest, ReadSpanRefusesEmptyAndUnknownRanges)
{
    htmlParser parser;
    // Ten bytes with a zero at index 4; the explicit length keeps the literal's embedded zero.
    auto is = page(std::string("0123\0" "56789", 10));
    zstring out("stale");
    // The end is exclusive: (1, 4) reads bytes 1 to 3 and leaves the stream at byte 4. The next
    // call seeks back to 2 and stops at the zero byte. Empty, reversed or negative ranges return 0
    // and empty `out`.
    EXPECT_EQ(parser.read_span(is, out, 1, 4), 1);
    EXPECT_EQ(out.str(), "123");
    EXPECT_EQ(rest(is), std::string("\0" "56789", 6));
    is.clear();
    EXPECT_EQ(parser.read_span(is, out, 2, 8), 1);
    EXPECT_EQ(out.str(), "23");  // a zero byte ends the text
    for (auto range : {std::pair<int, int>{4, 4}, {5, 2}, {-1, 3}, {0, -1}}) {
        out = "stale";
        EXPECT_EQ(parser.read_span(is, out, range.first, range.second), 0);
        EXPECT_TRUE(out.empty());
    }
}

TEST(HtmlScannerTest, RemoveBetweenAndStripTags)
{
    // A stray close character is dropped ("a > b" gives "a  b"). An unclosed open drops everything
    // to the end. In "<a<b>c>d", the first '>' ends the run and the later one is dropped.
    EXPECT_EQ(htmlParser::remove_between("a > b <i>c</i>", '<', '>').str(), "a  b c");
    EXPECT_EQ(htmlParser::remove_between("keep <never closed", '<', '>').str(), "keep ");
    EXPECT_EQ(htmlParser::remove_between("<a<b>c>d", '<', '>').str(), "cd");

    // An entity "&name;" is removed when its name, letters or digits with an optional '#', has at
    // most 10 characters: "abcdefghij" goes and the 11-letter one stays. An empty name, a hyphen
    // or a missing ';' keeps the text. A tab and the bytes 0x01 and 0x7F become spaces, while
    // UTF-8 sequences are kept.
    struct Case { const char* text; const char* stripped; };
    const Case cases[] = {
        {"Salt & pepper", "Salt & pepper"},
        {"1 cup; 2 eggs", "1 cup; 2 eggs"},
        {"&nbsp;Tea", "Tea"},
        {"Fish &amp; Chips", "Fish  Chips"},
        {"caf&#233;&eacute;!", "caf!"},
        {"&abcdefghij;x", "x"},
        {"&abcdefghijk;x", "&abcdefghijk;x"},
        {"&&amp;;", "&;"},
        {"&; &a-b; &a", "&; &a-b; &a"},
        {"<b>Cr\xC3\xA8me</b>\tbr\xC3\xBBl\xC3\xA9\x65\x01\x7F", "Cr\xC3\xA8me br\xC3\xBBl\xC3\xA9\x65  "},
        {"a<i>&amp;</i>b&", "ab&"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(htmlParser::strip_tags(c.text, '<', '>').str(), c.stripped) << c.text;
}
