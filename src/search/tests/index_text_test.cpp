// Text as the index compares it: case and accents folded, tags and
// entities read as the page shows them.
#include "IndexText.h"

#include <gtest/gtest.h>

// Every case folds to lower case without accents; Œ, ß and the ligature each become two letters,
// and a combining accent folds like the precomposed letter.
TEST(IndexTextTest, FoldsCaseAccentsAndLigatures)
{
    const struct {
        const char* text;
        const char* folded;
    } cases[] = {
        {"Crème Brûlée", "creme brulee"},
        {"BŒUF Bourguignon", "boeuf bourguignon"},
        {"Straße", "strasse"},
        {"ÄPFEL", "apfel"},
        {"Cre\xcc\x80me", "creme"},  // a combining accent
        {"ﬁlet", "filet"},
        {"Ørret", "orret"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(folded_text(c.text), c.folded) << c.text;
}

// With html set, each tag becomes one space (four tags give " flour  eggs "), entities become
// their characters, and a bare "<" or "&" is kept; without it, tags stay as text, lowered.
TEST(IndexTextTest, PagesAreReadAsTheyAreShown)
{
    const struct {
        const char* bytes;
        TextEncoding encoding;
        bool html;
        const char* text;
    } cases[] = {
        {"<li>Flour</li><li>Eggs</li>", TextEncoding::utf8, true, " flour  eggs "},
        {"cr&egrave;me &amp; fra&#238;che", TextEncoding::utf8, true, "creme & fraiche"},
        {"a < b & c", TextEncoding::utf8, true, "a < b & c"},
        {"<b>Salt</b>", TextEncoding::utf8, false, "<b>salt</b>"},
        {"Cr\xe8me", TextEncoding::windows1252, false, "creme"},
    };
    for (const auto& c : cases) {
        std::string out;
        // append_folded adds to out, so starting empty leaves just the folded text.
        append_folded(out, c.bytes, c.encoding, c.html);
        EXPECT_EQ(out, c.text) << c.bytes;
    }
}
