/*
 * Tests HtmlToPrintText's handling of tags, whitespace and control bytes, and
 * PrepareRecordForPrint's 80-column wrap. Hand-picked edge cases come first, then an 8 MiB word
 * that needs many breaks inside words. Then 300 random texts are compared with wrap_step_by_step,
 * which inserts each line feed in place. The last tests check that only CONTENT is replaced and
 * that a record without CONTENT stays as it was.
 */
#include "PrintText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

struct TextCase {
    const char* html;
    const char* text;
};

TEST(HtmlToPrintText, TurnsHtmlIntoPlainText)
{
    // Tab, carriage return, line feed and DEL each become one space, so "\r\n" gives two spaces.
    // Bytes above 0x7F are kept, whether they are UTF-8 or not. A lone '>' is dropped too, and an
    // unclosed '<' drops the rest of the text.
    const TextCase cases[] = {
        {"A<br>B", "A\nB"},
        {"A<BR>B", "A\nB"},
        {"A</p>B", "A\nB"},
        {"A<P>B</Td>C</tR>D", "A\nB\nC\nD"},
        {"<b>Salt</b> &amp; pepper", "Salt &amp; pepper"},
        // Only the bare tags break lines; others just vanish.
        {"A<p class=\"x\">B<br />C", "ABC"},
        {"a\tb\r\nc\x7f" "d", "a b  c d"},
        {"Cr\xC3\xA8me br\xFBl\xE9" "e", "Cr\xC3\xA8me br\xFBl\xE9" "e"},
        {"1 > 0", "1  0"},
        {"keep <unclosed tag", "keep "},
        {"", ""},
    };
    for (const TextCase& c : cases) {
        zstring html(c.html);
        EXPECT_EQ(HtmlToPrintText(html).str(), c.text) << c.html;
    }
}

TEST(HtmlToPrintText, LeavesInputWithTagsButLineBreaksReplaced)
{
    zstring html("<b>A</b>\t<br>B");
    HtmlToPrintText(html);
    // The tab became a space and "<br>" a line feed, but the other tags stay in the caller's
    // string.
    EXPECT_EQ(html.str(), "<b>A</b> \nB");
}

// Goes the whole way through a record, as printing does: HTML to text, then wrap.
std::string printed_content(const std::string& html)
{
    NameTaggedRecord record;
    record.set("CONTENT", zstring(html));
    PrepareRecordForPrint(record);
    zstring content;
    record.get("CONTENT", content);
    return content.str();
}

std::string repeat(char c, std::size_t n)
{
    return std::string(n, c);
}

// Worked case: for 200 x's the first line takes 80. Each inserted line feed then counts as a
// column, so each later full line takes 79, leaving 41. For "exactly eighty" no byte reaches the
// 81st column, so nothing breaks.
TEST(PrepareRecordForPrint, WrapsAtEightyColumns)
{
    const struct {
        const char* name;
        std::string html;
        std::string text;
    } cases[] = {
        {"word longer than three lines", repeat('x', 200),
         repeat('x', 80) + "\n" + repeat('x', 79) + "\n" + repeat('x', 41)},
        {"break at the last space", repeat('a', 50) + " " + repeat('b', 19) + " " + repeat('c', 20),
         repeat('a', 50) + " " + repeat('b', 19) + "\n" + repeat('c', 20)},
        {"space as the 81st character", repeat('a', 80) + " " + repeat('b', 10),
         repeat('a', 80) + "\n" + repeat('b', 10)},
        // The byte after a break at a space is counted but not looked at, so
        // this space is no break point and the next line is cut in the word.
        {"space right after a break", repeat('a', 80) + "  " + repeat('b', 100),
         repeat('a', 80) + "\n " + repeat('b', 79) + "\n" + repeat('b', 21)},
        {"space at the very start counts as none", " " + repeat('x', 100),
         " " + repeat('x', 79) + "\n" + repeat('x', 21)},
        {"short paragraphs stay", repeat('a', 60) + "<p>" + repeat('b', 60) + "<br>" + repeat('c', 60),
         repeat('a', 60) + "\n" + repeat('b', 60) + "\n" + repeat('c', 60)},
        {"exactly eighty", repeat('x', 80), repeat('x', 80)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(printed_content(c.html), c.text) << c.name;
}

TEST(PrepareRecordForPrint, WrapsEightMegabytesWithoutSpaces)
{
    // Inserting each line feed into the text used to take half a minute here.
    const std::size_t size = 8u << 20;
    // A text this long with no spaces needs about 106,000 breaks inside the word, all inserted in
    // one pass.
    const std::string printed = printed_content(repeat('x', size));
    std::string expected = repeat('x', 80);
    // The first line holds 80 x's and every later one 79. The last line takes whatever remains.
    for (std::size_t left = size - 80; left > 0; left -= std::min<std::size_t>(left, 79))
        expected += "\n" + repeat('x', std::min<std::size_t>(left, 79));
    // EXPECT_TRUE rather than EXPECT_EQ, so a failure does not print two 8 MiB strings.
    EXPECT_TRUE(printed == expected);
}

// The wrap as it is defined, step by step, inserting each line feed in place.
std::string wrap_step_by_step(std::string text)
{
    // The loop's ++column after a break makes the next byte the new line's first column, as in
    // wrap_lines.
    unsigned column = 0;
    std::size_t last_space = 0;
    for (std::size_t i = 0; i < text.size(); ++i, ++column) {
        if (text[i] == '\n')
            column = 0;
        if (text[i] == ' ')
            last_space = i;
        if (column > 79) {
            if (last_space != 0) {
                text[last_space] = '\n';
                // After the loop's ++i, the byte right after the new line feed is skipped and
                // never checked for a space, which is the rule the "space right after a break"
                // case shows.
                i = last_space + 1;
            } else {
                text.insert(i, 1, '\n');
            }
            column = 0;
            last_space = 0;
        }
    }
    return text;
}

TEST(PrepareRecordForPrint, WrapAgreesWithTheStepByStepDefinition)
{
    // Long words, lone and doubled spaces, line feeds anywhere: breaks inside
    // words and at spaces in every order.
    std::uint32_t state = 99;
    // A fixed seed, so every run tests the same 300 texts and a failure can be repeated.
    auto next = [&] { return state = state * 1103515245u + 12345u, (state >> 16) % 1000; };
    for (int round = 0; round < 300; ++round) {
        std::string html;
        std::string text;  // what the HTML is before it is wrapped
        const std::size_t length = next() % 600;
        const unsigned spaces = next() % 60;
        while (text.size() < length) {
            const unsigned pick = next();
            // A pick is below 1000. Values under spaces give a space and the next five give
            // "<br>", so rounds range from no spaces to about one byte in seventeen.
            html += pick < spaces ? " " : pick < spaces + 5 ? "<br>" : "w";
            // Mirrors what HtmlToPrintText makes of the HTML, so the text can go to
            // wrap_step_by_step directly.
            text += pick < spaces ? ' ' : pick < spaces + 5 ? '\n' : 'w';
        }
        ASSERT_EQ(printed_content(html), wrap_step_by_step(text)) << html;
    }
}

TEST(PrepareRecordForPrint, ReplacesOnlyContentAndKeepsFieldOrder)
{
    NameTaggedRecord record;
    record.set("TITLE", "Soup <b>du jour</b>");
    record.set("CONTENT", "Hot<br>water");
    record.set("SOURCE", "Gran");
    PrepareRecordForPrint(record);

    // Six items are three name and value pairs. CONTENT stays second, and TITLE keeps its tags
    // because only CONTENT is converted.
    ASSERT_EQ(record.item_count(), 6u);
    const char* expected[] = {"TITLE", "Soup <b>du jour</b>", "CONTENT", "Hot\nwater", "SOURCE", "Gran"};
    for (unsigned i = 0; i < 6; ++i)
        EXPECT_EQ(record.item(i), expected[i]);
}

TEST(PrepareRecordForPrint, LeavesRecordWithoutContentUnchanged)
{
    NameTaggedRecord record;
    record.set("TITLE", "A<br>B");
    PrepareRecordForPrint(record);
    // TITLE still holds its "<br>", showing that no other field is converted when CONTENT is
    // absent.
    ASSERT_EQ(record.item_count(), 2u);
    EXPECT_EQ(record.item(1), "A<br>B");
}

}  // namespace
