/*
 * Checks that upper_case_title upper-cases a title in the encoding its bytes are in, UTF-8 or
 * Windows-1252, with bytes that are not valid UTF-8 read as Windows-1252, and that signs without a
 * capital pass through unchanged.
 */
#include "TitleCase.h"

#include <gtest/gtest.h>

TEST(TitleCaseTest, UpperCasesInTheTitlesOwnEncoding)
{
    struct Case {
        const char* what;
        const char* title;
        const char* upper;
    };
    // Whole byte strings are compared, so a result whose length differs from its input is checked
    // byte for byte.
    const Case cases[] = {
        {"ASCII", "Apple pie, 2 cups; done!", "APPLE PIE, 2 CUPS; DONE!"},
        {"UTF-8", "Cr\xC3\xA8me br\xC3\xBBl\xC3\xA9\x65", "CR\xC3\x88ME BR\xC3\x9BL\xC3\x89\x45"},
        {"UTF-8 beyond Latin-1", "\xC5\x93ufs \xC5\xA1pek \xCE\xBC", "\xC5\x92UFS \xC5\xA0PEK \xCE\x9C"},
        {"UTF-8 letters that grow", "Stra\xC3\x9F\x65", "STRASSE"},
        {"Windows-1252", "Cr\xE8me br\xFBl\xE9\x65", "CR\xC8ME BR\xDBL\xC9\x45"},
        {"Windows-1252 capitals outside the accented block", "\x9A\x9C\x9E\xFF", "\x8A\x8C\x8E\x9F"},
        {"Windows-1252 letters without a capital, and other signs", "\xDF\xB5\xF7\xA9\x80", "\xDF\xB5\xF7\xA9\x80"},
        {"bytes that are no UTF-8 read as Windows-1252", "Caf\xC3\xA9 cr\xE8me", "CAF\xC3\xA9 CR\xC8ME"},
        {"empty", "", ""},
    };
    // Each case's label goes into the failure message, so a failing expectation names its case.
    for (const Case& c : cases)
        EXPECT_EQ(upper_case_title(c.title).str(), c.upper) << c.what;
}
