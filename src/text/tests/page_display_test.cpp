/*
 * Checks page_display_text and title_display_text against display_text. Short pages are only
 * decoded. Long pages are cut at a place that splits no tag, entity or UTF-8 sequence and then get
 * the note. Runs longer than 64 characters between tags get zero-width spaces, and long titles
 * keep 1024 bytes plus an ellipsis.
 */
#include "page_display.h"

#include "RecordText.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <string>

namespace {

const QChar zwsp(0x200B);

QString note()
{
    // This must match shortened_note wrapped as page_display_text appends it.
    return QStringLiteral("<hr><p><i>Recipe shortened for display</i></p>");
}

// Ordinary words, so nothing but the cut changes the page.
std::string words(std::size_t size)
{
    std::string text;
    // The text has a space every 5 bytes, so no run ever reaches 64 characters and no zero-width
    // space gets in.
    while (text.size() < size)
        text += "salt ";
    text.resize(size);
    return text;
}

QString repeat(const QString& piece, int n)
{
    QString text;
    for (int i = 0; i < n; ++i)
        text += piece;
    return text;
}

TEST(PageDisplay, ShortPagesAreOnlyDecoded)
{
    for (const char* page : {"", "<HTML><BODY><b>Cr\xC3\xA8me</b>Salt &amp; pepper</BODY></HTML>",
                             "<b>Cr\xE8me</b>"})
        EXPECT_EQ(page_display_text(page), display_text(page)) << page;
    // A page of exactly the limit is not cut, because the test is length <= page_display_limit.
    const std::string limit_page = words(page_display_limit);
    EXPECT_EQ(page_display_text(zstring(limit_page)), QString::fromLatin1(limit_page.c_str()));
}

TEST(PageDisplay, LongPagesAreCutOutsideTagsEntitiesAndCharacters)
{
    const std::size_t limit = page_display_limit;
    // Traces: in "inside a tag" the "<" at limit - 2 is the last delimiter before the limit, so
    // the cut moves there. In "inside an entity" "&amp;" spans limit - 3 to limit + 2, so it is
    // cut at its "&". "& " is no entity, and a lone ">" closes no tag, so both keep the full
    // limit. A 4-byte letter at limit - 2 leaves continuation bytes at limit - 1 and limit, so the
    // cut moves back to its lead byte.
    const struct {
        const char* name;
        std::string page;
        std::size_t shown;  // bytes before the cut
    } cases[] = {
        {"plain words", words(limit + 100), limit},
        {"inside a tag", words(limit - 2) + "<FONT color=red>" + words(100), limit - 2},
        {"inside a long tag", words(limit - 300) + "<img alt=\"" + words(500) + "\">", limit - 300},
        {"inside an entity", words(limit - 3) + "&amp;" + words(100), limit - 3},
        {"on a lone ampersand", words(limit - 2) + "& pepper" + words(100), limit},
        {"after a lone >", words(limit - 1) + "> x" + words(100), limit},
        {"inside a UTF-8 letter", words(limit - 1) + "\xC3\xA9" + words(100), limit - 1},
        {"inside a 4-byte UTF-8 letter", words(limit - 2) + "\xF0\x9F\x8D\xB0" + words(100), limit - 2},
    };
    for (const auto& c : cases) {
        const QString shown = display_text(zstring(c.page.substr(0, c.shown)));
        EXPECT_EQ(page_display_text(zstring(c.page)), shown + note()) << c.name;
    }
    // The letters before the cut stay UTF-8 even though the page is cut
    // inside one.
    const std::string utf8 = "Cr\xC3\xA8me " + words(limit - 7) + "\xC3\xA9" + words(10);
    // The cut bytes are what display_text judges, and they hold the "Cr\xC3\xA8me" prefix as valid
    // UTF-8, so it decodes as "Crème".
    EXPECT_TRUE(page_display_text(zstring(utf8)).startsWith(QStringLiteral("Cr\u00E8me salt")));
}

TEST(PageDisplay, LongRunsBetweenTagsGetPlacesToWrap)
{
    const QString x = QStringLiteral("x");
    const QString x64 = repeat(x, 64);
    const QString x16 = repeat(x, 16);
    // Trace of "then every 16th": with 100 x's a break goes before run counts 64, 80 and 96,
    // leaving 4 x's. In "tags do not end runs" the run carries 40 into the second stretch, so its
    // break comes after 24 more.
    const struct {
        const char* name;
        QString page;
        QString shown;
    } cases[] = {
        {"a run of 64 stays whole", x64, x64},
        {"then every 16th", repeat(x, 100), x64 + zwsp + x16 + zwsp + x16 + zwsp + repeat(x, 4)},
        {"spaces end runs", repeat(repeat(x, 60) + " ", 3), repeat(repeat(x, 60) + " ", 3)},
        {"tags do not end runs", "<b>" + repeat(x, 40) + "</b>" + repeat(x, 40),
         "<b>" + repeat(x, 40) + "</b>" + repeat(x, 24) + zwsp + x16},
        {"an entity is one character", repeat("&amp;", 65), repeat("&amp;", 64) + zwsp + "&amp;"},
        {"a surrogate pair is one character", repeat(QStringLiteral("\U0001F370"), 65),
         repeat(QStringLiteral("\U0001F370"), 64) + zwsp + QStringLiteral("\U0001F370")},
        {"attributes stay whole", "<a href=\"" + repeat(x, 200) + "\">go</a>", "<a href=\"" + repeat(x, 200) + "\">go</a>"},
        {"style sheets stay whole", "<STYLE type=text/css>" + repeat(x, 100) + "</style>ok",
         "<STYLE type=text/css>" + repeat(x, 100) + "</style>ok"},
        {"so do scripts", "<script>" + repeat(x, 100) + "</SCRIPT>" + x64, "<script>" + repeat(x, 100) + "</SCRIPT>" + x64},
        {"a tag named like them is no style sheet", "<styles>" + repeat(x, 65),
         "<styles>" + x64 + zwsp + x},
    };
    for (const auto& c : cases)
        EXPECT_EQ(page_display_text(zstring(c.page.toStdString())), c.shown) << c.name;
}

TEST(PageDisplay, AOneMegabyteWordIsCutAndBroken)
{
    // The page is far over the limit and its word runs past the cut, so both the cut and the
    // breaks apply.
    const std::string page = "<HTML><BODY><b>Long</b> " + std::string(1 << 20, 'x') + "</BODY></HTML>";
    QString shown = page_display_text(zstring(page));
    ASSERT_TRUE(shown.endsWith(note()));
    shown.chop(note().size());
    const QStringList pieces = shown.split(zwsp);
    // "Long" is a run of 4 ended by the space, so the first break comes after 64 x's.
    EXPECT_EQ(pieces.first(), "<HTML><BODY><b>Long</b> " + QString(64, QLatin1Char('x')));
    for (qsizetype i = 1; i < pieces.size(); ++i)
        ASSERT_LE(pieces[i].size(), 16) << i;
    // Only x's lie near the cut, so it stays at the limit and the shown text minus the breaks is
    // exactly the first 32 KB of the page.
    EXPECT_EQ(shown.remove(zwsp).toStdString(), page.substr(0, page_display_limit));
}

TEST(TitleDisplay, LongTitlesShowTheirBeginning)
{
    const std::string title400(400, 'T');
    EXPECT_EQ(title_display_text(title400), QString::fromStdString(title400));
    const std::string title20mb(20 << 20, 'T');
    EXPECT_EQ(title_display_text(title20mb), QString(1024, QLatin1Char('T')) + QChar(0x2026));
    // Cut before the UTF-8 letter the limit falls in, and still UTF-8.
    std::string accents = "a";
    for (int i = 0; i < 1000; ++i)
        accents += "\xC3\xA9";
    EXPECT_EQ(title_display_text(accents), "a" + repeat(QStringLiteral("\u00E9"), 511) + QChar(0x2026));
}

}  // namespace
