#include "BookRecipes.h"
#include "Cookbook.h"
#include "cookbook_checks.h"
#include "safe_file.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <thread>

namespace {

const char* const cookbook_title = "Family favourites";

NameTaggedRecord recipe(const char* title, const zstring& content)
{
    NameTaggedRecord record;
    record.set("TITLE", title);
    record.set("CONTENT", content);
    return record;
}

zstring long_method()
{
    zstring content("<P><B>Method:</B>");
    for (int step = 1; step <= 150; ++step)
        content += zstring(QStringLiteral("<P>Step %1: stir the pot").arg(step).toStdString());
    return content;
}

// A book as old pages made it: tag soup, UTF-8 and Windows-1252 titles, a
// recipe longer than a page, search marks on one record and one record
// without a title.
class SmallBook : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        book_.records().append(recipe("Toast", "<TABLE><TR><TD>2 slices<TD>bread</TABLE><UL><LI>butter<LI>jam</UL>"));
        NameTaggedRecord marked = recipe("Cr\xC3\xA8me br\xC3\xBBl\xC3\xA9" "e",
                                         "<P>4 egg yolks<BR>500 ml cream<P><FONT COLOR=red>Bake</FONT> at 150 &deg;C");
        marked.set(".hm.", "<P>4 egg yolks <b><FONT COLOR=\"#0000ff\">SEARCHMARK</FONT></b>");
        book_.records().append(marked);
        book_.records().append(recipe("Stew for a crowd", long_method()));
        book_.records().append(recipe("Gratin \xE0 l'ancienne", "<CENTER><I>Serves 6</I><P>potatoes &amp; cream"));
        NameTaggedRecord untitled;
        untitled.set("CONTENT", "<P>Bread and dripping");
        book_.records().append(untitled);
        info_.title = QString::fromLatin1(cookbook_title);
        info_.date = QDate(2024, 3, 9);
        info_.picture = QImage(32, 32, QImage::Format_ARGB32);
        info_.picture.fill(Qt::darkGreen);
    }

    QString path(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }

    // The listed recipes as a cookbook at path.
    bool write_listed(const QString& path) const
    {
        QString error;
        const bool written = write_cookbook(path, BookRecipes(book_, listed_), info_, nullptr, error) ==
                             CookbookResult::written;
        EXPECT_TRUE(written) << error.toStdString();
        return written;
    }

    QTemporaryDir dir_;
    SafeFile book_;
    CookbookInfo info_;
    // The view lists the book in an order of its own.
    const std::vector<unsigned> listed_{1, 2, 3, 0, 4};
    const QStringList titles_{QString::fromUtf8("Cr\xC3\xA8me br\xC3\xBBl\xC3\xA9" "e"), "Stew for a crowd",
                              QString::fromUtf8("Gratin \xC3\xA0 l'ancienne"), "Toast", "Untitled recipe"};
};

TEST_F(SmallBook, PdfHasTitlePageContentsRecipesAndFooters)
{
    ASSERT_TRUE(write_listed(path("book.pdf")));
    const QStringList pages = pdf_pages(path("book.pdf"));
    ASSERT_GE(pages.size(), 5);

    EXPECT_TRUE(pages[0].contains(cookbook_title));
    EXPECT_TRUE(pages[0].contains("5 recipes"));
    EXPECT_TRUE(pages[1].contains("Contents"));
    qsizetype last = -1;
    for (const QString& title : titles_) {
        const qsizetype at = pages[1].indexOf(title);
        EXPECT_GT(at, last) << "in listed order: " << title.toStdString() << "\n" << pages[1].toStdString();
        last = at;
    }
    const QString all = pages.join(QLatin1Char('\f'));
    EXPECT_FALSE(all.contains("SEARCHMARK")) << "search marks stay out of a cookbook";
    EXPECT_TRUE(all.contains(QString::fromUtf8("150 \xC2\xB0" "C")));

    // Every page after the title page names the cookbook and its number.
    for (int i = 1; i < pages.size(); ++i) {
        const QString foot = pages[i].trimmed().section(QLatin1Char('\n'), -1).simplified();
        EXPECT_EQ(foot, QStringLiteral("%1 %2").arg(cookbook_title).arg(i + 1)) << "page " << i + 1;
    }
    // The long recipe runs over pages and breaks between lines.
    const auto page_of = [&pages](const QString& text) {
        for (int i = 0; i < pages.size(); ++i)
            if (pages[i].contains(text))
                return i;
        return -1;
    };
    EXPECT_GT(page_of("Step 150: stir the pot"), page_of("Step 1: stir the pot"));
    // A line cut by a page break would be drawn on both pages.
    for (int step = 1; step <= 150; ++step)
        ASSERT_EQ(all.count(QStringLiteral("Step %1: stir the pot").arg(step)), 1) << "step " << step;
}

TEST_F(SmallBook, PdfContentsLinkToTheRecipePages)
{
    ASSERT_TRUE(write_listed(path("book.pdf")));
    const ProgramRun check = run_program("qpdf", {"--check", path("book.pdf")});
    EXPECT_EQ(check.exit_code, 0) << check.out.toStdString() << check.err.toStdString();

    const QStringList pages = pdf_pages(path("book.pdf"));
    const std::vector<FoundLink> links = pdf_links(path("book.pdf"));
    ASSERT_EQ(links.size(), static_cast<std::size_t>(titles_.size()));
    for (std::size_t i = 0; i < links.size(); ++i) {
        const FoundLink& link = links[i];
        const QString& title = titles_[static_cast<int>(i)];
        EXPECT_EQ(link.page, 1);
        EXPECT_TRUE(pdf_text_in(path("book.pdf"), link.page, link.area).contains(title))
            << "the link lies on the entry of " << title.toStdString();
        ASSERT_GE(link.target_page, 2);
        ASSERT_LT(link.target_page, pages.size());
        EXPECT_TRUE(pages[link.target_page].contains(title)) << title.toStdString();
    }
    EXPECT_LT(links[1].target_page, links[2].target_page) << "the long recipe starts on a page of its own";
}

TEST_F(SmallBook, EpubPassesEpubcheckWithoutMarks)
{
    ASSERT_TRUE(write_listed(path("book.epub")));
    const ProgramRun check = check_epub(path("book.epub"));
    EXPECT_EQ(check.exit_code, 0) << check.out.toStdString() << check.err.toStdString();

    QuaZip zip(path("book.epub"));
    ASSERT_TRUE(zip.open(QuaZip::mdUnzip));
    QStringList names;
    QString text;
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        names << zip.getCurrentFileName();
        QuaZipFile entry(&zip);
        ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
        text += QString::fromUtf8(entry.readAll());
    }
    EXPECT_EQ(names.value(0), "mimetype");
    EXPECT_FALSE(text.contains("SEARCHMARK"));
    for (const QString& title : titles_)
        EXPECT_EQ(text.count(title.toHtmlEscaped()), 2) << "in the contents and as a heading: " << title.toStdString();
}

TEST_F(SmallBook, CancelledCookbookLeavesNoFileOnAWorkerThread)
{
    QFile old(path("old.pdf"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old cookbook");
    old.close();

    // Stopped in the last round of the work, with most of the file written.
    for (const char* name : {"new.pdf", "new.epub", "old.pdf"}) {
        const BookRecipes recipes(book_);
        const CookbookProgress stop_near_the_end = [](std::size_t done, std::size_t total) { return done + 1 < total; };
        CookbookResult result = CookbookResult::written;
        QString error;
        std::thread worker([&] { result = write_cookbook(path(name), recipes, info_, stop_near_the_end, error); });
        worker.join();
        EXPECT_EQ(result, CookbookResult::cancelled) << name;
        EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"old.pdf"}) << name;
    }
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "old cookbook");
}

TEST_F(SmallBook, TheNextCookbookClearsWhatAKilledOneLeftInItsFolder)
{
    // What a killed writer leaves: a hidden part that nobody holds.
    QFile left(path(".kitchenry-save-Ab12Cd"));
    ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    left.write("half a cookbook");
    left.close();
    ASSERT_TRUE(write_listed(path("next.epub")));
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"next.epub"});
}

TEST_F(SmallBook, RefusesWhatCannotBecomeACookbook)
{
    const BookRecipes all(book_);
    const BookRecipes none(book_, {});
    const struct {
        const char* name;
        QString path;
        const CookbookSource& source;
    } cases[] = {
        {"missing folder", path("no such folder/book.pdf"), all},
        {"missing folder, epub", path("no such folder/book.epub"), all},
        {"neither pdf nor epub", path("book.txt"), all},
        {"no recipes, pdf", path("book.pdf"), none},
        {"no recipes, epub", path("book.epub"), none},
    };
    for (const auto& c : cases) {
        QString error;
        EXPECT_EQ(write_cookbook(c.path, c.source, info_, nullptr, error), CookbookResult::failed) << c.name;
        EXPECT_FALSE(error.isEmpty()) << c.name;
        EXPECT_TRUE(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden).isEmpty()) << c.name;
    }
}

TEST(CookbookPaper, LetterWhereItIsUsualA4Elsewhere)
{
    const struct {
        const char* locale;
        QPageSize::PageSizeId size;
    } cases[] = {
        {"en_US", QPageSize::Letter}, {"en_CA", QPageSize::Letter}, {"es_MX", QPageSize::Letter},
        {"en_GB", QPageSize::A4},     {"de_DE", QPageSize::A4},     {"fr_FR", QPageSize::A4},
        {"C", QPageSize::A4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cookbook_page_size(QLocale(QString::fromLatin1(c.locale))).id(), c.size) << c.locale;
}

}  // namespace
