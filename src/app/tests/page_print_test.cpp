// Printing the shown recipe: Ctrl+P hands it to the print driver; the print
// preview shows it as the driver prints it.
#include "AppTestSupport.h"
#include "TfrmPrintPreview.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

namespace {

// One book, "Pies" with picture 4. Its one recipe holds a <br> and an &amp; entity, and no title
// is selected until a test clicks one.
class PagePrintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_.add_book("Pies", 4, {{"Apple Pie", "<p>Bake<br>slowly &amp; well</p>"}});
        driver_ = std::make_unique<WindowDriver>(folder_);
        ASSERT_TRUE(driver_->click_book("Pies"));
    }

    void press_print() { QTest::keyClick(&driver_->window(), Qt::Key_P, Qt::ControlModifier); }

    ProgramFolder folder_;
    std::unique_ptr<WindowDriver> driver_;
};

}  // namespace

// Without a selected title, Ctrl+P neither runs the driver nor shows a message.
TEST_F(PagePrintTest, NothingHappensWithoutASelectedTitle)
{
    press_print();
    EXPECT_TRUE(driver_->printer.runs.empty());
    EXPECT_TRUE(driver_->prompts.messages.empty());
}

TEST_F(PagePrintTest, TheDriverGetsTheRecipeAsPrintText)
{
    driver_->click_title(0);
    press_print();
    ASSERT_EQ(driver_->printer.runs.size(), 1u);
    // The run line is the driver path under the program folder, one space, then the request file's
    // path; the part after the space is deleted at the end.
    const std::string driver = folder_.path() + "/VCL_Printer/VCLP.EXE ";
    EXPECT_EQ(driver_->printer.runs[0].compare(0, driver.size(), driver), 0) << driver_->printer.runs[0];
    // Each string is written as its byte length, a space and its bytes, after the leading 4, the
    // book's picture number. "TITLE" is 5, "Apple Pie" 9, and "CONTENT" 7. The text is 24: the <p>
    // tags go, <br> becomes a newline, and &amp; stays as written.
    EXPECT_EQ(driver_->printer.requests[0], "4 5 TITLE9 Apple Pie7 CONTENT24 \nBake\nslowly &amp; well\n");
    EXPECT_TRUE(driver_->prompts.messages.empty());
    delete_file(zstring(driver_->printer.runs[0].substr(driver.size()).c_str()));
}

TEST_F(PagePrintTest, ClicksWhileTheDriverRunsAreDroppedNotPlayedBack)
{
    driver_->click_title(0);
    // A click on "Best" arrives while the driver's dialog is open.
    QWidget* best = driver_->window().findChild<QWidget*>("spbtnBest");
    // While the driver runs, a press and a release are posted to "Best". processEvents then
    // delivers whatever is still queued. The mode staying ALL shows the click was not acted on,
    // and the window must be enabled again.
    driver_->printer.during_run = [best] {
        const QPoint centre = best->rect().center();
        QCoreApplication::postEvent(best, new QMouseEvent(QEvent::MouseButtonPress, centre, best->mapToGlobal(centre),
                                                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
        QCoreApplication::postEvent(best, new QMouseEvent(QEvent::MouseButtonRelease, centre, best->mapToGlobal(centre),
                                                          Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
    };
    press_print();
    QCoreApplication::processEvents();
    EXPECT_EQ(driver_->window().status_mode(), "   ALL");
    EXPECT_TRUE(driver_->window().isEnabled());
    const std::string& run = driver_->printer.runs.back();
    delete_file(zstring(run.substr(run.find(' ') + 1).c_str()));
}

TEST_F(PagePrintTest, AFailedDriverIsSaidInAMessageBox)
{
    driver_->click_title(0);
    // First the driver is reported missing; then it finishes with 1, which must be reported as a
    // print failure.
    driver_->printer.answer = {PrintDriverRunner::Outcome::missing, -1};
    press_print();
    ASSERT_EQ(driver_->prompts.messages.size(), 1u);
    EXPECT_EQ(driver_->prompts.messages[0], "Unable to print. Unable to locate print driver. Please re-install.");

    driver_->printer.answer = {PrintDriverRunner::Outcome::finished, 1};
    press_print();
    EXPECT_EQ(driver_->prompts.messages.back(), "Unable to print. Print failure.");
    // A driver that ran keeps its request file; this one is gone now.
    const std::string& run = driver_->printer.runs.back();
    delete_file(zstring(run.substr(run.find(' ') + 1).c_str()));
}

TEST_F(PagePrintTest, ThePageMenuOffersPrintingWithItsKeyShown)
{
    TfrmMain& window = driver_->window();
    // The Page menu is found by its text, mnemonic included.
    QMenu* page = nullptr;
    for (QAction* entry : window.menuBar()->actions())
        if (entry->text() == "Pa&ge")
            page = entry->menu();
    ASSERT_NE(page, nullptr);
    QAction* print = nullptr;
    for (QAction* entry : page->actions())
        if (entry->objectName() == "actPagePrint")
            print = entry;
    ASSERT_NE(print, nullptr);
    // The key shows only as menu text after a tab, and the action has no shortcut, so Ctrl+P stays
    // bound to the print action alone.
    EXPECT_EQ(print->text(), "&Print...\tCtrl+P");
    EXPECT_TRUE(print->shortcut().isEmpty()) << "the key stays with the print action alone";

    driver_->click_title(0);
    print->trigger();
    ASSERT_EQ(driver_->printer.runs.size(), 1u);
    // rfind at position 0 checks that the request starts with this text.
    EXPECT_EQ(driver_->printer.requests[0].rfind("4 5 TITLE9 Apple Pie", 0), 0u);
    const std::string& run = driver_->printer.runs[0];
    delete_file(zstring(run.substr(run.find(' ') + 1).c_str()));
}

TEST_F(PagePrintTest, ThePreviewShowsWhatTheDriverGetsAndPrintsFromThere)
{
    driver_->click_title(0);
    driver_->trigger("actPrintPreview");
    ASSERT_EQ(driver_->prompts.previews.size(), 1u);
    // The title, then the lines of the print text the driver is given.
    EXPECT_EQ(driver_->prompts.previews[0], QStringList({"Apple Pie", "", "Bake", "slowly &amp; well", ""}));
    EXPECT_TRUE(driver_->printer.runs.empty()) << "closed without printing";

    // The preview now answers Print, so the same request as for Ctrl+P reaches the driver.
    driver_->prompts.print_from_preview = true;
    driver_->trigger("actPrintPreview");
    ASSERT_EQ(driver_->printer.runs.size(), 1u);
    EXPECT_EQ(driver_->printer.requests[0], "4 5 TITLE9 Apple Pie7 CONTENT24 \nBake\nslowly &amp; well\n");
    const std::string& run = driver_->printer.runs[0];
    delete_file(zstring(run.substr(run.find(' ') + 1).c_str()));
}

TEST(PrintPreview, ShowsTheRecipesPagesAndPrintClosesItToPrint)
{
    // A title with no lines, then 200 lines added one by one.
    PrintRequest request{"Long Soup", {}};
    for (int line = 0; line < 200; ++line)
        request.lines << QString("Stir the soup, line %1.").arg(line);
    TfrmPrintPreview preview(request);
    preview.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));
    EXPECT_GE(preview.page_count(), 3) << "200 lines do not fit on two pages";
    EXPECT_TRUE(preview.windowTitle().contains("Long Soup"));
    preview.findChild<QPushButton*>("btnPrint")->click();
    EXPECT_EQ(preview.result(), QDialog::Accepted);
}
