// The listed recipes as a cookbook: saved through the cookbook dialog on a
// worker thread, or printed through the print driver.
#include "AppTestSupport.h"
#include "CookbookExport.h"
#include "cookbook_checks.h"
#include "dinner_book.h"
#include "text_files.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>

namespace {

class CookbookWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // One book of three soups, open with no search, so every export lists all three.
        folder_.add_book("Soups", 1,
                         {{"Leek soup", "<p>leeks</p>"}, {"Pea soup", "<p>peas</p>"}, {"Tomato soup", "<p>tomatoes</p>"}});
        driver_ = std::make_unique<WindowDriver>(folder_);
        ASSERT_TRUE(driver_->click_book("Soups"));
    }

    // Saves the view under `file`, answering the dialog with `title`, the
    // form and the order, and waits until the cookbook is written.
    void save_view(const std::string& file, const char* title, bool epub, bool by_category = false)
    {
        // The dialog and file answers are queued, and the spy is made before the trigger. The test
        // waits only while the export still runs, since one that has already ended or never
        // started will not emit finished again; a run over sixty seconds fails the test.
        driver_->prompts.cookbook_answers.push_back({title, epub, by_category});
        driver_->prompts.file_answers.push_back(file);
        auto* cookbook = driver_->window().findChild<CookbookExport*>();
        QSignalSpy finished(cookbook, &CookbookExport::finished);
        driver_->trigger("actSaveViewAsCookbook");
        if (cookbook->running()) {
            ASSERT_TRUE(finished.wait(60000));
        }
    }

    std::string path(const char* name) const { return folder_.path() + "/" + name; }

    ProgramFolder folder_;
    std::unique_ptr<WindowDriver> driver_;
};

}  // namespace

TEST_F(CookbookWindowTest, TheListedRecipesBecomeAPdfOrAnEpub)
{
    save_view(path("Soups.pdf"), "Winter soups", false);
    // The dialog offers the book's name as the title; the title given in its place must appear on
    // the PDF's first page.
    EXPECT_EQ(driver_->prompts.cookbook_titles_shown, std::vector<std::string>({"Soups"}))
        << "the book's name is the title offered";
    EXPECT_EQ(driver_->window().status_message().toStdString(), "Cookbook saved as " + path("Soups.pdf") + ".");
    expect_clean_pdf(QString::fromStdString(path("Soups.pdf")));
    EXPECT_TRUE(pdf_pages(QString::fromStdString(path("Soups.pdf"))).value(0).contains("Winter soups"));

    // A name without an ending gets the form's.
    save_view(path("tablet"), "Winter soups", true);
    // "tablet" becomes tablet.epub; check_epub's exit code 0 means a valid book, and its output is
    // shown otherwise.
    const ProgramRun check = check_epub(QString::fromStdString(path("tablet.epub")));
    EXPECT_EQ(check.exit_code, 0) << check.out.toStdString() << check.err.toStdString();
}

TEST_F(CookbookWindowTest, ByCategoryTheRecipesComeInAChapterEach)
{
    // The new book is saved first and the driver rebuilt, so the new window finds Dinners in the
    // library.
    BookDatabase book = folder_.add_book("Dinners", 2, {});
    add_dinners(book);
    ASSERT_TRUE(book.Save());
    driver_ = std::make_unique<WindowDriver>(folder_);
    ASSERT_TRUE(driver_->click_book("Dinners"));
    save_view(path("Dinners.epub"), "Dinners", true, true);
    const QString epub = QString::fromStdString(path("Dinners.epub"));
    const ProgramRun check = check_epub(epub);
    ASSERT_EQ(check.exit_code, 0) << driver_->window().status_message().toStdString() << check.out.toStdString();
    QString text;
    // Only the navigation document is read; if it is missing, text stays empty, every indexOf
    // gives -1 and the check fails.
    for (const auto& [name, bytes] : epub_entries(epub))
        if (name == "OEBPS/nav.xhtml")
            text = QString::fromUtf8(bytes);
    const qsizetype baking = text.indexOf("Baking</a><ol>");
    const qsizetype soups = text.indexOf("Soups</a><ol>");
    const qsizetype other = text.indexOf("Other recipes</a><ol>");
    // Each chapter heading must come before its recipe, and the recipe before the next heading:
    // Baking, Apple pie, Soups, Pea soup, Other recipes, Toast.
    EXPECT_TRUE(baking >= 0 && baking < text.indexOf("Apple pie") && text.indexOf("Apple pie") < soups &&
                soups < text.indexOf("Pea soup") && text.indexOf("Pea soup") < other && other < text.indexOf("Toast"))
        << text.toStdString();
}

TEST_F(CookbookWindowTest, AFailedCookbookSaysWhyInTheStatusBar)
{
    // The folder named gone does not exist, so the save fails with a reason in the status bar, and
    // the folder is not created.
    save_view(path("gone/Soups.pdf"), "Soups", false);
    EXPECT_EQ(driver_->window().status_message().toStdString(),
              "Unable to write the cookbook: That folder does not exist (any more).");
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path("gone"))));
}

TEST_F(CookbookWindowTest, AnExistingFileIsReplacedOnlyWhenTheUserAgrees)
{
    QFile old(QString::fromStdString(path("Soups.pdf")));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("mine");
    old.close();

    // Saying no keeps the user's bytes; the question names the full path once.
    driver_->prompts.overwrite_answers.push_back(false);
    save_view(path("Soups.pdf"), "Soups", false);
    EXPECT_EQ(driver_->prompts.overwrite_questions, std::vector<std::string>({path("Soups.pdf")}));
    EXPECT_EQ(read_text(path("Soups.pdf")), "mine");

    // Saying yes lets the export replace them with a PDF, known by its %PDF start.
    driver_->prompts.overwrite_answers.push_back(true);
    save_view(path("Soups.pdf"), "Soups", false);
    EXPECT_EQ(read_text(path("Soups.pdf")).rfind("%PDF", 0), 0u);
}

TEST_F(CookbookWindowTest, PrintViewHandsTheListedRecipesToTheDriver)
{
    // A search for Pea narrows the listing before printing, so the request holds what is listed
    // and not the whole book.
    driver_->prompts.input_answers.push_back("Pea");
    driver_->trigger("actSearchStringAddSearch");
    driver_->trigger("actBookSearch");
    driver_->trigger("actPrintView");
    ASSERT_EQ(driver_->printer.requests.size(), 1u);
    const std::string& request = driver_->printer.requests[0];
    EXPECT_NE(request.find("COOKBOOK"), std::string::npos);
    EXPECT_NE(request.find("Pea soup"), std::string::npos);
    EXPECT_EQ(request.find("Leek soup"), std::string::npos) << "only the listed recipes";
    EXPECT_EQ(request.find("FONT COLOR"), std::string::npos) << "no search marks";
    // The part of the last run's text after its first space names the file handed to the driver;
    // it is removed so the test leaves nothing behind.
    const std::string& run = driver_->printer.runs.back();
    std::remove(run.substr(run.find(' ') + 1).c_str());
}
