// kitchenry-book cookbook.
#include "Common.h"
#include "cookbook_checks.h"
#include "dinner_book.h"
#include "tool_run.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

class CookbookCommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        // Record 1 is a favourite, record 2 explicitly not one.
        BookDatabase book;
        for (const char* title : {"Leek soup", "Onion soup", "Pea soup"}) {
            NameTaggedRecord record;
            record.set("TITLE", title);
            record.set("CONTENT", zstring("<P>The method of ") + title);
            book.records().append(record);
        }
        // Marks are by zero-based record index, so record 1 is Onion soup, the only favourite, and
        // --best gives it alone.
        book.SetMark(1, favorite_mark_key, "1");
        book.SetMark(2, favorite_mark_key, "0");
        File target(zstring(book_path().toStdString()));
        ASSERT_TRUE(book.Save(target));
    }

    QString book_path() const { return dir_.filePath("Soups_3"); }
    QString path(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }

    // The text of a PDF the tool wrote, which the checkers find sound.
    static QString pdf_text(const QString& pdf)
    {
        expect_clean_pdf(pdf);
        // The pages are joined with form feeds so their text can be searched as one string.
        return pdf_pages(pdf).join(QLatin1Char('\f'));
    }

    QTemporaryDir dir_;
};

}  // namespace

TEST_F(CookbookCommandTest, WritesTheWholeBookItsFavouritesOrWhatHoldsTheWords)
{
    const struct {
        QStringList options;
        const char* count;
        QStringList titles;
        const char* cookbook_title;
    } cases[] = {
        {{}, "3\n", {"Leek soup", "Onion soup", "Pea soup"}, "Soups"},
        {{"--best"}, "1\n", {"Onion soup"}, "Soups"},
        {{"--title", "Sunday lunch", "--best"}, "1\n", {"Onion soup"}, "Sunday lunch"},
        // Any of the words, letter case counting, in a title or a method.
        {{"--words", "Leek,Pea"}, "2\n", {"Leek soup", "Pea soup"}, "Soups"},
        {{"--words", "Onion,,leek"}, "1\n", {"Onion soup"}, "Soups"},
        {{"--words", "soup", "--best"}, "1\n", {"Onion soup"}, "Soups"},
    };
    // In the table, "Onion,,leek" gives one recipe: letter case counts, and the empty word between
    // the commas matches nothing.
    for (const auto& c : cases) {
        const QString out = path("cookbook.pdf");
        const ToolRun run = run_tool(QStringList{"cookbook", book_path(), out} + c.options);
        EXPECT_EQ(run.exit_code, 0) << run.err;
        EXPECT_EQ(run.out, c.count);
        const QString text = pdf_text(out);
        EXPECT_TRUE(text.contains(c.cookbook_title)) << c.cookbook_title;
        for (const char* title : {"Leek soup", "Onion soup", "Pea soup"})
            EXPECT_EQ(text.count(QString::fromLatin1(title)) > 0, c.titles.contains(title)) << title;
        // Removed so the next case can write the same name; an existing output file is refused.
        QFile::remove(out);
    }

    const ToolRun epub = run_tool({"cookbook", book_path(), path("cookbook.epub"), "--best"});
    EXPECT_EQ(epub.exit_code, 0) << epub.err;
    const ProgramRun check = check_epub(path("cookbook.epub"));
    EXPECT_EQ(check.exit_code, 0) << check.out.toStdString() << check.err.toStdString();
    QFile written(path("cookbook.epub"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // A ZIP local header is 30 bytes, so bytes 30 to 57 are the first entry's 8-byte name
    // "mimetype" followed by its 20 stored bytes. The EPUB must start this way.
    EXPECT_EQ(written.read(58).mid(30), "mimetypeapplication/epub+zip");
}

TEST_F(CookbookCommandTest, SaysWhyItCannotWrite)
{
    // A book without favourites.
    BookDatabase plain;
    NameTaggedRecord record;
    record.set("TITLE", "Toast");
    plain.records().append(record);
    File plain_file(zstring(path("Plain_1").toStdString()));
    ASSERT_TRUE(plain.Save(plain_file));
    QFile existing(path("existing.pdf"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    // Not files, but names taken all the same.
    ASSERT_TRUE(QDir().mkdir(path("folder.pdf")));
    ASSERT_EQ(::mkfifo(path("fifo.epub").toLocal8Bit().constData(), 0600), 0);

    const struct {
        QStringList arguments;
        int exit_code;
    } cases[] = {
        {{"cookbook", path("None_1"), path("a.pdf")}, 1},
        {{"cookbook", book_path(), path("existing.pdf")}, 1},
        {{"cookbook", book_path(), path("folder.pdf")}, 1},
        {{"cookbook", book_path(), path("fifo.epub")}, 1},
        {{"cookbook", book_path(), path("a.html")}, 1},
        {{"cookbook", path("Plain_1"), path("a.epub"), "--best"}, 1},
        {{"cookbook", book_path(), path("no folder/a.pdf")}, 1},
        {{"cookbook", book_path()}, 2},
        {{"cookbook", book_path(), path("a.pdf"), "--title"}, 2},
        {{"cookbook", book_path(), path("a.pdf"), "--colour"}, 2},
        {{"cookbook", book_path(), path("a.pdf"), "--words", ","}, 2},
        {{"cookbook", book_path(), path("a.pdf"), "--words", "Nettle"}, 1},
    };
    // Every exit-1 case must write exactly one stderr line. Exit 2 covers usage errors: no output
    // path, --title without a value, an unknown option, and words that are all empty.
    for (const auto& c : cases) {
        const ToolRun run = run_tool(c.arguments);
        EXPECT_EQ(run.exit_code, c.exit_code) << c.arguments.join(' ').toStdString() << "\n" << run.err;
        if (c.exit_code == 1) {
            EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        }
        // No case, failing or not, may leave a.pdf, a.epub or a.html behind.
        EXPECT_FALSE(QFile::exists(path("a.pdf")) || QFile::exists(path("a.epub")) || QFile::exists(path("a.html")));
    }
    const ToolRun gone = run_tool({"cookbook", book_path(), path("no folder/a.epub")});
    EXPECT_EQ(gone.err, "kitchenry-book: " + path("no folder/a.epub").toStdString() +
                            ": That folder does not exist (any more).\n")
        << "the system's cause, in the user's words";
    EXPECT_EQ(QFile(path("existing.pdf")).size(), 0) << "an existing file is not replaced";
    EXPECT_TRUE(QFileInfo(path("folder.pdf")).isDir());
    struct stat fifo;
    // lstat checks the fifo itself and does not follow it.
    EXPECT_TRUE(::lstat(path("fifo.epub").toLocal8Bit().constData(), &fifo) == 0 && S_ISFIFO(fifo.st_mode));
}

TEST_F(CookbookCommandTest, ByCategoryMakesAChapterOfEachCategory)
{
    BookDatabase book;
    add_dinners(book);
    File file(zstring(path("Dinners_2").toStdString()));
    ASSERT_TRUE(book.Save(file));

    const ToolRun run = run_tool({"cookbook", path("Dinners_2"), path("dinners.pdf"), "--by-category"});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    const QString text = pdf_text(path("dinners.pdf"));
    const QStringList order{"Contents", "Baking", "Apple pie", "Soups", "Pea soup", "Other recipes", "Toast"};
    qsizetype at = -1;
    for (const QString& part : order) {
        // Each part is searched for after the last one found, so a missing part or one out of
        // order fails EXPECT_GT; -1 from indexOf never exceeds the previous position.
        const qsizetype found = text.indexOf(part, at + 1);
        EXPECT_GT(found, at) << "in the contents, in order: " << part.toStdString() << "\n" << text.toStdString();
        at = found;
    }
    QStringList bookmarks;
    for (const FoundOutlineEntry& chapter : pdf_outline(path("dinners.pdf")))
        bookmarks << chapter.title;
    EXPECT_EQ(bookmarks, (QStringList{"Baking", "Soups", "Other recipes"})) << "the bookmarks by chapter";

    // A book without categories makes a cookbook all the same, and says so.
    const ToolRun plain = run_tool({"cookbook", book_path(), path("soups.epub"), "--by-category"});
    EXPECT_EQ(plain.exit_code, 0) << plain.err;
    EXPECT_NE(plain.err.find("no recipe has a category"), std::string::npos) << plain.err;
}
