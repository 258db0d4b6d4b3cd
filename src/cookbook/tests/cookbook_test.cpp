/*
 * Writes cookbooks as PDF and EPUB files into temporary folders and reads them back through the
 * checks in cookbook_checks.h and the pdfimages program. The SmallBook fixture builds one book of
 * six records whose contents mix old tag soup, two encodings, a search mark, a missing title and a
 * recipe with structure fields, and lists them in an order of its own; each of its tests writes
 * that book and checks one aspect of the result. Other tests build their own books for categories,
 * scaling, long outlines, huge recipes and paper sizes.
 */
#include "BookRecipes.h"
#include "CategoryChapters.h"
#include "Cookbook.h"
#include "CookbookRequest.h"
#include "RecipeFields.h"
#include "cookbook_checks.h"
#include "safe_file.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sstream>
#include <thread>

namespace {

const char* const cookbook_title = "Family favourites";

// A record with only TITLE and CONTENT, as an old page would store it.
NameTaggedRecord recipe(const char* title, const zstring& content)
{
    NameTaggedRecord record;
    record.set("TITLE", title);
    record.set("CONTENT", content);
    return record;
}

zstring long_method()
{
    // A heading paragraph and 150 numbered steps, enough for the first test to find step 150 on a
    // later page than step 1.
    zstring content("<P><B>Method:</B>");
    for (int step = 1; step <= 150; ++step)
        content += zstring(QStringLiteral("<P>Step %1: stir the pot").arg(step).toStdString());
    return content;
}

// A recipe kept with its structure, as the imports of recipe web pages write
// it; its CONTENT is the page they built, which the cookbook makes anew.
NameTaggedRecord structured_recipe()
{
    // Ingredient lines split amount, unit and name by tabs, and the lines without tabs are
    // headings of groups; direction lines are a number, a tab and the text. The tests expect these
    // as "2 leeks", "1 l stock", "For the soup" and "1. Sweat the leeks.", and never the old
    // CONTENT.
    NameTaggedRecord record = recipe("Leek soup", "<p>old page</p>");
    record.set(zstring(std::string(recipe_field::ingredients)),
               "FOR THE SOUP\n2\t\tleeks\n1\tl\tstock\nTO SERVE\n\t\tcroutons");
    record.set(zstring(std::string(recipe_field::directions)), "1\tSweat the leeks.\n2\tAdd the stock.");
    record.set(zstring(std::string(recipe_field::categories)), "Soups");
    record.set(zstring(std::string(recipe_field::source)), "https://example.org/leek-soup(old)");
    return record;
}

// A book as old pages made it: tag soup, UTF-8 and Windows-1252 titles, a
// recipe longer than a page, search marks on one record, one record without
// a title; and one recipe kept with its structure.
class SmallBook : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        // Indices follow the order of appending: 0 toast, 1 the marked record, 2 the stew, 3 the
        // gratin, 4 the untitled record, 5 the leek soup.
        book_.records().append(recipe("Toast", "<TABLE><TR><TD>2 slices<TD>bread</TABLE><UL><LI>butter<LI>jam</UL>"));
        NameTaggedRecord marked = recipe("Cr\xC3\xA8me br\xC3\xBBl\xC3\xA9" "e",
                                         "<P>4 egg yolks<BR>500 ml cream<P><FONT COLOR=red>Bake</FONT> at 150 &deg;C");
        // The .hm. field holds a search-marked copy of the page; the PDF and EPUB tests check that
        // SEARCHMARK never reaches a cookbook.
        marked.set(".hm.", "<P>4 egg yolks <b><FONT COLOR=\"#0000ff\">SEARCHMARK</FONT></b>");
        book_.records().append(marked);
        book_.records().append(recipe("Stew for a crowd", long_method()));
        // The title is in Windows-1252 bytes, while titles_ holds the UTF-8 form that the cookbook
        // is expected to show.
        book_.records().append(recipe("Gratin \xE0 l'ancienne", "<CENTER><I>Serves 6</I><P>potatoes &amp; cream"));
        NameTaggedRecord untitled;
        untitled.set("CONTENT", "<P>Bread and dripping");
        book_.records().append(untitled);
        book_.records().append(structured_recipe());
        info_.title = QString::fromLatin1(cookbook_title);
        info_.date = QDate(2024, 3, 9);
        // A 512 by 512 picture, which a later test expects back at that width, without lossy
        // encoding and at 300 ppi or more.
        info_.picture = QImage(512, 512, QImage::Format_ARGB32);
        info_.picture.fill(Qt::darkGreen);
    }

    QString path(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }

    // The listed recipes as a cookbook at path.
    bool write_listed(const QString& path) const
    {
        QString error;
        // No progress callback; EXPECT rather than ASSERT, so the error text is reported and the
        // result is still returned.
        const bool written = write_cookbook(path, BookRecipes(book_, listed_), info_, nullptr, error) ==
                             CookbookResult::written;
        EXPECT_TRUE(written) << error.toStdString();
        return written;
    }

    int page_of(const QStringList& pages, const QString& text) const
    {
        // The first page containing text, or -1 when none does.
        for (int i = 0; i < pages.size(); ++i)
            if (pages[i].contains(text))
                return i;
        return -1;
    }

    QTemporaryDir dir_;
    SafeFile book_;
    CookbookInfo info_;
    // The view lists the book in an order of its own.
    const std::vector<unsigned> listed_{1, 2, 3, 0, 4, 5};
    // listed_ takes records 1, 2, 3, 0, 4, 5 in that order, so titles_ runs marked, stew, gratin,
    // toast, untitled and leek soup; the record without a title is listed as "Untitled recipe".
    const QStringList titles_{QString::fromUtf8("Cr\xC3\xA8me br\xC3\xBBl\xC3\xA9" "e"), "Stew for a crowd",
                              QString::fromUtf8("Gratin \xC3\xA0 l'ancienne"), "Toast", "Untitled recipe",
                              "Leek soup"};
};

TEST_F(SmallBook, PdfHasTitlePageContentsRecipesAndFooters)
{
    ASSERT_TRUE(write_listed(path("book.pdf")));
    expect_clean_pdf(path("book.pdf"));
    const QStringList pages = pdf_pages(path("book.pdf"));
    ASSERT_GE(pages.size(), 5);

    // Page 0 is the title page with the count of recipes, page 1 the contents.
    EXPECT_TRUE(pages[0].contains(cookbook_title));
    EXPECT_TRUE(pages[0].contains("6 recipes"));
    EXPECT_TRUE(pages[1].contains("Contents"));
    qsizetype last = -1;
    for (const QString& title : titles_) {
        // Each title must come after the one before it on the contents page; last starts at -1, so
        // a missing title fails too.
        const qsizetype at = pages[1].indexOf(title);
        EXPECT_GT(at, last) << "in listed order: " << title.toStdString() << "\n" << pages[1].toStdString();
        last = at;
    }
    const QString all = pages.join(QLatin1Char('\f'));
    EXPECT_FALSE(all.contains("SEARCHMARK")) << "search marks stay out of a cookbook";
    EXPECT_TRUE(all.contains(QString::fromUtf8("150 \xC2\xB0" "C")));
    EXPECT_TRUE(all.contains(QString::fromUtf8("\xE2\x80\xA2 butter"))) << "lists have their bullets";
    EXPECT_FALSE(all.contains("old page")) << "a recipe with structure is set from it";
    for (const char* text : {"Ingredients", "For the soup", "2 leeks", "1 l stock", "1. Sweat the leeks.",
                             "2. Add the stock.", "Source: https://example.org/leek-soup(old)"})
        EXPECT_TRUE(all.contains(QString::fromLatin1(text), Qt::CaseInsensitive)) << text;
    EXPECT_EQ(pdf_web_links(path("book.pdf")), 1) << "the source leads to its page";

    // Every page after the title page names the cookbook and its number.
    for (int i = 1; i < pages.size(); ++i) {
        // The footer is the last line of the page's text; page numbers count the title page, so
        // index i prints i + 1.
        const QString foot = pages[i].trimmed().section(QLatin1Char('\n'), -1).simplified();
        EXPECT_EQ(foot, QStringLiteral("%1 %2").arg(cookbook_title).arg(i + 1)) << "page " << i + 1;
    }
    // The long recipe runs over pages and breaks between lines; a line cut
    // by a page break would be drawn on both pages.
    EXPECT_GT(page_of(pages, "Step 150: stir the pot"), page_of(pages, "Step 1: stir the pot"));
    // Each step exactly once: a line split by a page break would show up twice, and a lost line
    // not at all.
    for (int step = 1; step <= 150; ++step)
        ASSERT_EQ(all.count(QStringLiteral("Step %1: stir the pot").arg(step)), 1) << "step " << step;
}

TEST_F(SmallBook, PdfContentsLinkToTheRecipesAndTheOutlineListsThemAll)
{
    ASSERT_TRUE(write_listed(path("book.pdf")));
    const QStringList pages = pdf_pages(path("book.pdf"));
    const std::vector<FoundLink> links = pdf_links(path("book.pdf"));
    ASSERT_EQ(links.size(), static_cast<std::size_t>(titles_.size()));
    for (std::size_t i = 0; i < links.size(); ++i) {
        const FoundLink& link = links[i];
        const QString& title = titles_[static_cast<int>(i)];
        // Every link sits on the contents page and points past it, to a page whose text holds the
        // title.
        EXPECT_EQ(link.page, 1);
        EXPECT_TRUE(pdf_text_in(path("book.pdf"), link.page, link.area).contains(title))
            << "the link lies on the entry of " << title.toStdString();
        ASSERT_GE(link.target_page, 2);
        ASSERT_LT(link.target_page, pages.size());
        EXPECT_TRUE(pages[link.target_page].contains(title)) << title.toStdString();
    }
    // links[1] is the stew and links[2] the gratin after it, so the gratin's target must come
    // later.
    EXPECT_LT(links[1].target_page, links[2].target_page) << "the long recipe starts on a page of its own";

    // A short cookbook's bookmarks: every recipe, in the listed order.
    const std::vector<FoundOutlineEntry> outline = pdf_outline(path("book.pdf"));
    ASSERT_EQ(outline.size(), static_cast<std::size_t>(titles_.size()));
    for (std::size_t i = 0; i < outline.size(); ++i) {
        // Without chapters the outline is flat: one entry per recipe, on the same page its
        // contents link leads to.
        EXPECT_EQ(outline[i].title, titles_[static_cast<int>(i)]);
        EXPECT_EQ(outline[i].page, links[i].target_page) << outline[i].title.toStdString();
        EXPECT_TRUE(outline[i].kids.empty());
    }
}

TEST_F(SmallBook, EpubPassesEpubcheckWithRealListsAndNoMarks)
{
    ASSERT_TRUE(write_listed(path("book.epub")));
    const ProgramRun check = check_epub(path("book.epub"));
    EXPECT_EQ(check.exit_code, 0) << check.out.toStdString() << check.err.toStdString();

    const auto entries = epub_entries(path("book.epub"));
    ASSERT_FALSE(entries.empty());
    // The mimetype entry must be the first entry in the archive.
    EXPECT_EQ(entries.front().first, "mimetype");
    QString text;
    for (const auto& [name, bytes] : entries) {
        // The picture is decoded and measured; every other entry is read as UTF-8 and searched as
        // one text.
        if (name == "OEBPS/picture.png")
            EXPECT_EQ(QImage::fromData(bytes).size(), QSize(512, 512)) << "the picture as sharp as it came";
        else
            text += QString::fromUtf8(bytes);
    }
    EXPECT_FALSE(text.contains("SEARCHMARK"));
    EXPECT_FALSE(text.contains("old page"));
    for (const char* markup : {"<ul><li>butter</li><li>jam</li></ul>", "<ul class=\"ingredients\">",
                               "<h3>FOR THE SOUP</h3>", "<ol class=\"steps\"><li>Sweat the leeks.</li>",
                               "<a href=\"https://example.org/leek-soup(old)\">"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(markup))) << markup;
    for (const QString& title : titles_)
        EXPECT_EQ(text.count(title.toHtmlEscaped()), 2) << "in the contents and as a heading: " << title.toStdString();
}

TEST_F(SmallBook, TitlePagePictureIsSharpAtItsPrintedSize)
{
    ASSERT_TRUE(write_listed(path("book.pdf")));
    // pdfimages -list: "page num type width height color comp bpc enc interp object ID x-ppi y-ppi size ratio"
    const ProgramRun list = run_program("pdfimages", {"-f", "1", "-l", "1", "-list", path("book.pdf")});
    ASSERT_EQ(list.exit_code, 0) << list.err.toStdString();
    // The first two lines of the listing are its header; the first remaining row is the title
    // page's picture.
    const QStringList rows = list.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts).mid(2);
    ASSERT_FALSE(rows.isEmpty()) << list.out.toStdString();
    const QStringList image = rows.first().simplified().split(QLatin1Char(' '));
    // Columns follow the header given above: 3 is the width, 8 the encoding, 12 the horizontal
    // ppi.
    EXPECT_EQ(image.value(3), "512");
    EXPECT_NE(image.value(8), "jpeg") << "kept without loss";
    EXPECT_GE(image.value(12).toInt(), 300) << list.out.toStdString();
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
        // Returns false only once done + 1 reaches total, so the write stops in its last round,
        // with most of the work done.
        const CookbookProgress stop_near_the_end = [](std::size_t done, std::size_t total) { return done + 1 < total; };
        CookbookResult result = CookbookResult::written;
        QString error;
        // Runs on a thread of its own and is joined before anything is checked.
        std::thread worker([&] { result = write_cookbook(path(name), recipes, info_, stop_near_the_end, error); });
        worker.join();
        EXPECT_EQ(result, CookbookResult::cancelled) << name;
        // Only old.pdf remains, hidden files included, and its content is untouched even when it
        // was the target.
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
    // Writing any cookbook into the folder must remove the stale hidden file.
    ASSERT_TRUE(write_listed(path("next.epub")));
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"next.epub"});
}

TEST_F(SmallBook, RefusesWhatCannotBecomeACookbook)
{
    const BookRecipes all(book_);
    // An empty list of indices: a book that has records but no recipe to set.
    const BookRecipes none(book_, {});
    const struct {
        const char* name;
        QString path;
        const CookbookSource& source;
    } cases[] = {
        {"neither pdf nor epub", path("book.txt"), all},
        {"no recipes, pdf", path("book.pdf"), none},
        {"no recipes, epub", path("book.epub"), none},
    };
    for (const auto& c : cases) {
        QString error;
        EXPECT_EQ(write_cookbook(c.path, c.source, info_, nullptr, error), CookbookResult::failed) << c.name;
        EXPECT_FALSE(error.isEmpty()) << c.name;
        // A refused cookbook leaves no file, not even a hidden one.
        EXPECT_TRUE(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden).isEmpty()) << c.name;
    }
}

TEST_F(SmallBook, ByCategoryPartsContentsOutlineAndNavigationIntoChapters)
{
    // Empty category or cuisine strings leave the field unset; several categories are separated by
    // newlines.
    const auto categorised = [](const char* title, const char* categories, const char* cuisine) {
        NameTaggedRecord record = recipe(title, "<p>Cook it.</p>");
        if (*categories)
            record.set(zstring(std::string(recipe_field::categories)), categories);
        if (*cuisine)
            record.set(zstring(std::string(recipe_field::cuisine)), cuisine);
        return record;
    };
    SafeFile book;
    book.records().append(categorised("Minestrone", "Soups", "Italian"));
    book.records().append(categorised("Brownies", "Baking\nSweets", ""));
    book.records().append(categorised("Plain rice", "", ""));
    book.records().append(categorised("Risotto", "", "Italian"));
    book.records().append(categorised("Pea soup", "Soups", ""));
    book.records().append(categorised("Tiramisu", "Sweets", "Italian"));
    book.records().append(categorised("Gazpacho", "Soups", "Spanish"));

    std::vector<CookbookChapter> chapters;
    // listed reverses the book, so recipes within a chapter follow this order: Soups takes 6, 4
    // and 0.
    const std::vector<unsigned> listed{6, 5, 4, 3, 2, 1, 0};
    const std::vector<unsigned> order = category_order(book, listed, chapters);
    // Italian is a cuisine, and a category of none: it makes no chapter, and
    // Risotto comes with the recipes in no category.
    EXPECT_EQ(order, (std::vector<unsigned>{1, 6, 4, 0, 5, 3, 2}));
    // Chapters by name, Baking, Soups and Sweets, then the one with no title; first is where each
    // chapter starts in order. That gives {1 | 6, 4, 0 | 5 | 3, 2}, and Brownies, in both Baking
    // and Sweets, is placed once, under Baking.
    ASSERT_EQ(chapters.size(), 4u);
    const char* const names[] = {"Baking", "Soups", "Sweets", ""};
    const std::size_t firsts[] = {0, 1, 4, 5};
    for (std::size_t i = 0; i < chapters.size(); ++i) {
        EXPECT_EQ(chapters[i].title, zstring(names[i]));
        EXPECT_EQ(chapters[i].first, firsts[i]);
    }
    std::vector<CookbookChapter> none;
    const std::vector<unsigned> uncategorised{1, 2, 3, 0, 4};
    // The fixture's book without index 5, whose leek soup has a category: the order comes back as
    // given, and no chapter is made.
    EXPECT_EQ(category_order(book_, uncategorised, none), uncategorised) << "no categories, no chapters";
    EXPECT_TRUE(none.empty());

    const BookRecipes recipes(book, order, chapters);
    QString error;
    ASSERT_EQ(write_cookbook(path("parts.pdf"), recipes, info_, nullptr, error), CookbookResult::written)
        << error.toStdString();
    expect_clean_pdf(path("parts.pdf"));
    const QStringList pages = pdf_pages(path("parts.pdf"));
    const std::vector<FoundOutlineEntry> outline = pdf_outline(path("parts.pdf"));
    // The chapter with no title is named "Other recipes" in the outline and in the contents.
    const QStringList chapter_titles{"Baking", "Soups", "Sweets", "Other recipes"};
    ASSERT_EQ(outline.size(), 4u);
    std::size_t entries = 0;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        EXPECT_EQ(outline[i].title, chapter_titles[static_cast<int>(i)]);
        EXPECT_TRUE(pages.value(outline[i].page).contains(outline[i].title)) << "a chapter begins under its title";
        EXPECT_TRUE(pages[1].contains(outline[i].title)) << "the contents name the chapter";
        for (const FoundOutlineEntry& kid : outline[i].kids)
            EXPECT_TRUE(pages.value(kid.page).contains(kid.title)) << kid.title.toStdString();
        entries += outline[i].kids.size();
    }
    // Each recipe is filed once across the chapters, so Brownies does not come again under Sweets.
    EXPECT_EQ(entries, order.size()) << "every recipe once";
    // Third under Soups in the listed order 6, 4, 0.
    EXPECT_EQ(outline[1].kids.at(2).title, "Minestrone");

    ASSERT_EQ(write_cookbook(path("parts.epub"), recipes, info_, nullptr, error), CookbookResult::written);
    const ProgramRun check = check_epub(path("parts.epub"));
    EXPECT_EQ(check.exit_code, 0) << check.out.toStdString() << check.err.toStdString();
    for (const auto& [name, bytes] : epub_entries(path("parts.epub"))) {
        if (name != "OEBPS/nav.xhtml")
            continue;
        // The EPUB's navigation nests each chapter's recipes in an ol under the chapter's link.
        EXPECT_TRUE(bytes.contains("Soups</a><ol>\n<li><a href=\"recipes-0002.xhtml#recipe-2\">Gazpacho</a>"))
            << bytes.toStdString();
    }
}

// The recipes of a book, the first two scaled as the window shows them.
class ScaledRecipes : public BookRecipes {
public:
    using BookRecipes::BookRecipes;
    // Indices 0 and 1, the leek soup and the pea soup in the test below, are scaled by 2.
    double scale(std::size_t index) const override { return index < 2 ? 2 : 1; }
};

// A recipe shown scaled is set scaled with the line that says so, whether
// its page comes from its fields or from its stored page, and the print
// driver's request carries the factor.
TEST(ScaledCookbook, RecipesAreSetAsShownThroughTheDriversRequest)
{
    QTemporaryDir dir;
    SafeFile book;
    book.records().append(structured_recipe());
    book.records().append(recipe("Pea soup", "<P>Serves: 2<BR><BR>Ingredients:<BR>3 cups peas<BR><BR>Method:<BR>Simmer."));
    book.records().append(recipe("Bean soup", "<P>Serves: 2<BR><BR>Ingredients:<BR>3 cups beans"));
    std::stringstream request;
    // The book goes out as a print driver's request stream and is read back from it, so the scale
    // factor must survive that trip.
    ASSERT_TRUE(write_cookbook_request(request, ScaledRecipes(book), "Soups", 0, QDate(2024, 3, 9)));
    NameTaggedRecord first;
    first.read(request);
    CookbookRequest read;
    ASSERT_TRUE(read.read(first, request));

    QString error;
    const QString pdf = dir.filePath("scaled.pdf");
    ASSERT_EQ(write_cookbook(pdf, read, CookbookInfo(), nullptr, error), CookbookResult::written) << error.toStdString();
    const QString text = pdf_pages(pdf).join(QLatin1Char('\f')).simplified();
    // The leek soup is set from its fields, so 2 leeks become 4 and 1 l of stock becomes 2 l. The
    // pea soup is set from its stored page, so serves 2 becomes 4 and 3 cups become 6. The bean
    // soup, index 2, stays as it is.
    for (const char* shown : {"scaled by 2", "4 leeks", "2 l stock", "scaled for 4, from 2", "6 cups peas", "3 cups beans"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(shown))) << shown << "\n" << text.toStdString();
    EXPECT_EQ(text.count("scaled"), 2) << "the third recipe as the book keeps it";
}

// More than 50 recipes: the bookmarks file them under their first letters.
TEST(LongCookbook, OutlineFilesRecipesUnderLetters)
{
    QTemporaryDir dir;
    SafeFile book;
    const char* const starts[] = {"Apple", "banana", "\u00C9clair", "Cherry", "7-up cake", "Apricot"};
    // Record i takes starts[i % 6] and the number 60 - i: the apple titles have i = 0, 6, ..., 54,
    // so their numbers run from 60 down to 6.
    for (int i = 0; i < 60; ++i)
        book.records().append(recipe(QStringLiteral("%1 No. %2").arg(QString::fromUtf8(starts[i % 6])).arg(60 - i).toUtf8().constData(),
                                     "<p>Mix.</p>"));
    CookbookInfo info;
    QString error;
    const QString pdf = dir.filePath("long.pdf");
    ASSERT_EQ(write_cookbook(pdf, BookRecipes(book), info, nullptr, error), CookbookResult::written);
    const QStringList pages = pdf_pages(pdf);
    const std::vector<FoundOutlineEntry> outline = pdf_outline(pdf);
    QStringList letters;
    std::size_t entries = 0;
    for (const FoundOutlineEntry& letter : outline) {
        letters << letter.title;
        for (const FoundOutlineEntry& kid : letter.kids) {
            EXPECT_TRUE(pages.value(kid.page).contains(kid.title)) << kid.title.toStdString();
            ++entries;
        }
    }
    // "7-up cake" files under #, banana under B whatever its case, and the accented title under E;
    // Apricot joins A.
    EXPECT_EQ(letters, (QStringList{"#", "A", "B", "C", "E"}));
    EXPECT_EQ(entries, 60u);
    ASSERT_GE(outline.at(1).kids.size(), 3u);
    // By value, No. 6 comes before No. 12, though "12" sorts before "6" as text.
    EXPECT_EQ(outline[1].kids[0].title, "Apple No. 6") << "in the order of the titles, numbers as numbers";
    EXPECT_EQ(outline[1].kids[1].title, "Apple No. 12");
    // The accented title's lowest number is 4, from i = 56.
    EXPECT_EQ(outline[4].kids.at(0).title, QString::fromUtf8("\xC3\x89" "clair No. 4")) << "accents filed with their letter";
}

// A recipe longer than many pages flows over them, a line broken by a page
// only once, however it is handed to the layout in pieces.
TEST(HugeRecipe, FlowsOverAsManyPagesAsItNeeds)
{
    QTemporaryDir dir;
    zstring words("<p>");
    // Words w00000 to w39999, padded with zeros to five digits so that the expression below reads
    // each one.
    for (int i = 0; i < 40000; ++i)
        words += zstring(QStringLiteral("w%1 ").arg(i, 5, 10, QLatin1Char('0')).toStdString());
    SafeFile book;
    book.records().append(recipe("Many words", words));
    // One word of 150000 characters, far longer than a line, which the layout has to break.
    book.records().append(recipe("One word", zstring(std::string(150000, 'x'))));
    CookbookInfo info;
    QString error;
    const QString pdf = dir.filePath("huge.pdf");
    ASSERT_EQ(write_cookbook(pdf, BookRecipes(book), info, nullptr, error), CookbookResult::written);
    expect_clean_pdf(pdf);
    const QStringList pages = pdf_pages(pdf);
    EXPECT_GT(pages.size(), 60);
    const QString all = pages.join(QLatin1Char('\f'));
    // Every word once, in order.
    int expected = 0;
    // The numbers must come in order from 0, with none missing or repeated.
    for (const QRegularExpressionMatch& word : QRegularExpression("w(\\d{5})").globalMatch(all)) {
        ASSERT_EQ(word.captured(1).toInt(), expected);
        ++expected;
    }
    EXPECT_EQ(expected, 40000);
    EXPECT_EQ(all.count(QLatin1Char('x')), 150000) << "a word longer than a page is broken, never lost";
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
    // Only the locales marked Letter take it; the rest, C included, take A4.
    for (const auto& c : cases)
        EXPECT_EQ(cookbook_page_size(QLocale(QString::fromLatin1(c.locale))).id(), c.size) << c.locale;
}

}  // namespace
