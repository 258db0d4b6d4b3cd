#include "RecordText.h"

#include <gtest/gtest.h>

namespace {

TEST(DisplayText, DecodesUtf8ElseWindows1252)
{
    const struct {
        const char* bytes;
        QString text;
    } cases[] = {
        {"Salt & pepper", QStringLiteral("Salt & pepper")},
        {"Cr\xC3\xA8me br\xC3\xBBl\xC3\xA9" "e", QStringLiteral("Cr\u00E8me br\u00FBl\u00E9e")},
        {"Cr\xE8me br\xFBl\xE9" "e", QStringLiteral("Cr\u00E8me br\u00FBl\u00E9e")},
        // The code page's own letters above 0x7F, and one undefined byte.
        {"\x80 \x93quoted\x94 \x8D", QStringLiteral("\u20AC \u201Cquoted\u201D \u008D")},
        // One stray byte makes the whole text Windows-1252, and a cut-off
        // UTF-8 sequence at the end is not valid UTF-8.
        {"\xC3\xA9 \xE9", QStringLiteral("\u00C3\u00A9 \u00E9")},
        {"caf\xC3", QStringLiteral("caf\u00C3")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(display_text(c.bytes), c.text) << c.bytes;
}

}  // namespace
