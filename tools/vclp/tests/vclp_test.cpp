/*
 * Runs the VCLP program as a separate process on request files written into a temporary directory,
 * always with --pdf so no print dialog appears, then checks its exit code, its error output,
 * whether the request file is still there, and the text of each PDF page. Each test gets its own
 * directory from the Driver fixture. write_request stores a record as the file "request", and
 * print_pages runs the program on it and returns the page texts. The tests cover a short recipe,
 * page numbering, a cookbook, wrapping of overlong text, refused requests and an unwritable PDF
 * path.
 */
#include "BookRecipes.h"
#include "CookbookRequest.h"
#include "PrintText.h"
#include "cookbook_checks.h"
#include "name_tagged_record.h"
#include "safe_file.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>

namespace {

class Driver : public ::testing::Test {
protected:
    // Every path the tests use lies inside this directory, so a directory that could not be made
    // stops the test before the program runs.
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    QString path(const char* name) const { return dir_.filePath(QString::fromLatin1(name)); }

    QString write_request(const NameTaggedRecord& record) const
    {
        // Binary mode writes the record's bytes unchanged, with no newline translation on Windows.
        // Each call overwrites the same file "request".
        std::ofstream out(path("request").toStdString(), std::ios::binary);
        record.write(out);
        return path("request");
    }

    // Prints the request to a PDF file and returns the file's text, one string
    // per page.
    QStringList print_pages(const QString& request) const
    {
        // These checks use EXPECT rather than ASSERT, so the page text is still returned and
        // checked after a failed run, and both kinds of failure are reported.
        const ProgramRun printed = run_program(QStringLiteral(VCLP_PROGRAM), {"--pdf", path("out.pdf"), request});
        EXPECT_EQ(printed.exit_code, 0) << printed.err.toStdString();
        EXPECT_FALSE(QFile::exists(request)) << "the driver deletes the request it printed";
        expect_clean_pdf(path("out.pdf"));
        return pdf_pages(path("out.pdf"));
    }

    QTemporaryDir dir_;
};

TEST_F(Driver, PrintsTitleAndRecipeLines)
{
    NameTaggedRecord record;
    record.set("TITLE", "Cr\xC3\xA8me br\xC3\xBBl\xC3\xA9" "e");
    record.set("CONTENT", "4 egg yolks<br>500 ml cream<p>Bake at 150 degrees for 40 minutes.");
    PrepareRecordForPrint(record);

    const QStringList pages = print_pages(write_request(record));
    ASSERT_EQ(pages.size(), 1);
    for (const char* expected : {"Cr\xC3\xA8me br\xC3\xBBl\xC3\xA9" "e", "4 egg yolks", "500 ml cream",
                                 "Bake at 150 degrees for 40 minutes.", "Page 1 of 1"})
        EXPECT_TRUE(pages[0].contains(QString::fromUtf8(expected))) << expected << "\n"
                                                                     << pages[0].toStdString();
}

TEST_F(Driver, LongRecipeRunsOverNumberedPages)
{
    zstring content;
    // Zero padding to three digits turns 7 into "Step 007". Without it, the first-page check for
    // "Step 001" would fail, because step 1 would print as "Step 1".
    for (int i = 1; i <= 150; ++i)
        content += zstring(QStringLiteral("Step %1<br>").arg(i, 3, 10, QLatin1Char('0')).toStdString());
    NameTaggedRecord record;
    // A single non-UTF-8 byte. The check below expects it to be printed as è.
    record.set("TITLE", "Cr\xE8me for a crowd");  // Windows-1252 bytes
    record.set("CONTENT", content);
    PrepareRecordForPrint(record);

    const QStringList pages = print_pages(write_request(record));
    ASSERT_GE(pages.size(), 2);
    EXPECT_TRUE(pages.first().contains(QString::fromUtf8("Cr\xC3\xA8me for a crowd")));
    // The title belongs to the first page only, so the last page must not contain it.
    EXPECT_FALSE(pages.last().contains(QStringLiteral("Cr")));
    EXPECT_TRUE(pages.first().contains(QStringLiteral("Step 001")));
    EXPECT_TRUE(pages.last().contains(QStringLiteral("Step 150")));
    // Each page carries its own number and the total, for example "Page 2 of 3" on the middle page
    // of three.
    for (int i = 0; i < pages.size(); ++i)
        EXPECT_TRUE(pages[i].contains(QStringLiteral("Page %1 of %2").arg(i + 1).arg(pages.size())))
            << pages[i].toStdString();
}

TEST_F(Driver, PrintsCookbookWithTitlePageContentsAndRecipes)
{
    SafeFile book;
    for (const auto& [title, content] : {std::pair{"Toast", "<P>2 slices of bread<BR>butter"},
                                         std::pair{"Cr\xE8me soup", "<UL><LI>leeks<LI>cream</UL>"}}) {
        NameTaggedRecord record;
        record.set("TITLE", title);
        record.set("CONTENT", content);
        book.records().append(record);
    }
    {
        std::ofstream out(path("request").toStdString(), std::ios::binary);
        ASSERT_TRUE(write_cookbook_request(out, BookRecipes(book, {1, 0}), QString::fromUtf8("Soups & toast"), 3,
                                           QDate(2024, 3, 9)));
    }

    const QStringList pages = print_pages(path("request"));
    ASSERT_GE(pages.size(), 3);
    EXPECT_TRUE(pages[0].contains("Soups & toast"));
    EXPECT_TRUE(pages[0].contains("2 recipes"));
    EXPECT_TRUE(pages[1].contains("Contents"));
    // On the contents page, the recipe given first in the order {1, 0} is expected to come before
    // the other.
    EXPECT_LT(pages[1].indexOf(QString::fromUtf8("Cr\xC3\xA8me soup")), pages[1].indexOf("Toast"));
    // Joining with a form feed keeps each page's text apart, so a phrase found here cannot be made
    // of text from two pages.
    const QString recipes = pages.mid(2).join(QLatin1Char('\f'));
    for (const char* text : {"2 slices of bread", "butter", "leeks", "cream"})
        EXPECT_TRUE(recipes.contains(text)) << text;
}

TEST_F(Driver, LongUnbrokenTitleAndLinesWrapInsideThePage)
{
    // A title without spaces used to run off the page.
    QString title;
    for (int i = 0; i < 200; ++i)
        title += QStringLiteral("Tt");
    const std::string line(300, 'y');
    NameTaggedRecord record;
    record.set("TITLE", zstring(title.toStdString()));
    // PrepareRecordForPrint is not called, so the whole 300-character line reaches the printer as
    // one piece, with no breaks in it.
    record.set("CONTENT", zstring(line));  // one line, as no prepared request would have it
    const QString request = write_request(record);
    ASSERT_EQ(run_program(QStringLiteral(VCLP_PROGRAM), {"--pdf", path("out.pdf"), request}).exit_code, 0);
    expect_clean_pdf(path("out.pdf"));

    // Every word's box, from the PDF itself.
    const ProgramRun boxes = run_program(QStringLiteral("pdftotext"), {"-bbox", path("out.pdf"), "-"});
    ASSERT_EQ(boxes.exit_code, 0) << boxes.err.toStdString();
    const QRegularExpression page_box(QStringLiteral("<page width=\"([0-9.]+)\""));
    const QRegularExpression word_box(QStringLiteral("<word xMin=\"([0-9.]+)\" [^>]* xMax=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
    const double page_width = page_box.match(boxes.out).captured(1).toDouble();
    ASSERT_GT(page_width, 0);
    // A 15 mm margin converted to points: 15 / 25.4 * 72 is about 42.5. The checks below allow 1
    // point either way.
    const double margin = 15 / 25.4 * 72;
    QString words;
    int lines = 0;
    // pdftotext reports one box per word. The title and the line contain no spaces, so each broken
    // piece of them is a box of its own, and the counter named lines counts those boxes.
    for (auto word = word_box.globalMatch(boxes.out); word.hasNext(); ++lines) {
        const QRegularExpressionMatch match = word.next();
        EXPECT_GE(match.captured(1).toDouble(), margin - 1) << match.captured(3).toStdString();
        EXPECT_LE(match.captured(2).toDouble(), page_width - margin + 1) << match.captured(3).toStdString();
        words += match.captured(3);
    }
    // Joining every box must give back exactly the title, the line and the footer without its
    // spaces, so wrapping neither drops nor repeats text.
    EXPECT_EQ(words.toStdString(), title.toStdString() + line + "Page1of1");
    // The footer takes three boxes, so the title and the line must together make more than five
    // pieces.
    EXPECT_GT(lines, 2 + 3 + 3) << "the title and the line take several lines each";
}

TEST_F(Driver, RefusesMissingOrDamagedRequest)
{
    // The expected exit codes follow main's enum: 2 when the file is missing, 3 when it is
    // damaged.
    const struct {
        const char* name;
        const char* bytes;  // null: no request file
        int exit_code;
    } cases[] = {
        {"missing", nullptr, 2},
        {"not a record", "hello world", 3},
        {"no title and no content", "2 4 NOTE3 abc", 3},
        {"cut off", "4 5 TITLE5 Toast7 CONTENT40 Bread", 3},
        {"cookbook short of recipes", "4 8 COOKBOOK4 Menu5 COUNT1 2" "4 5 TITLE5 Toast7 CONTENT5 Bread", 3},
    };
    for (const auto& c : cases) {
        const QString request = path(c.name);
        if (c.bytes)
            std::ofstream(request.toStdString(), std::ios::binary) << c.bytes;
        const ProgramRun printed = run_program(QStringLiteral(VCLP_PROGRAM), {"--pdf", path("out.pdf"), request});
        EXPECT_EQ(printed.exit_code, c.exit_code) << c.name;
        // The program writes exactly one line, from fail(), and the line carries the program's
        // name.
        EXPECT_EQ(printed.err.count(QLatin1Char('\n')), 1) << c.name;
        EXPECT_TRUE(printed.err.startsWith(QStringLiteral("VCLP.EXE: "))) << c.name;
        // A file that is no request may be anything; it stays.
        EXPECT_EQ(QFile::exists(request), c.bytes != nullptr) << c.name;
        // A refused request makes main return before any printer exists, so no PDF is made.
        EXPECT_FALSE(QFile::exists(path("out.pdf"))) << c.name;
    }
}

TEST_F(Driver, ReportsPdfThatCannotBeWritten)
{
    NameTaggedRecord record;
    record.set("TITLE", "Toast");
    // The folder does not exist, so the PDF cannot be written. main then takes its path that
    // returns 4.
    const ProgramRun printed = run_program(QStringLiteral(VCLP_PROGRAM),
                                {"--pdf", path("no such folder/out.pdf"), write_request(record)});
    EXPECT_EQ(printed.exit_code, 4);
    // Qt may have warned before; the driver's own line comes last.
    EXPECT_TRUE(printed.err.trimmed().split(QLatin1Char('\n')).last().startsWith(
        QStringLiteral("VCLP.EXE: printing failed")))
        << printed.err.toStdString();
}

}  // namespace
