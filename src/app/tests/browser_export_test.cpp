// The browser export file and the web pages, through the shell.
#include "AppTestSupport.h"
#include "BrowserExport.h"
#include "RecordPage.h"
#include "file.h"
#include "scoped_environment.h"
#include "text_files.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QContextMenuEvent>
#include <QListView>
#include <QMenu>
#include <QTest>
#include <QTextBrowser>

#include <optional>

namespace {

// Every test starts with the one book Soups open and no title selected, its two records at rows 0
// and 1; the shell and the prompts are fakes held by the driver.
class BrowserExportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_.add_book("Soups", 1, {{"Leek soup", "<p>leeks</p>"}, {"Pea soup", "<p>peas</p>"}});
        driver_ = std::make_unique<WindowDriver>(folder_);
        ASSERT_TRUE(driver_->click_book("Soups"));
    }
    // Points the user's runtime folder where our private folder is a link,
    // which the program must refuse.
    void refuse_temporary_directory()
    {
        // The variable is set first, and then a link to the trap folder is made at the place the
        // program uses, so temporary_directory() must answer empty; the optional keeps the
        // environment change alive until the fixture ends.
        trap_runtime_dir_.emplace("XDG_RUNTIME_DIR", trap_.path().toLocal8Bit());
        ASSERT_TRUE(QFile::link(trap_.path(), QString::fromStdString(temporary_directory_place().str())));
        ASSERT_TRUE(temporary_directory().empty());
    }

    // What the export file holds for a page: the page with its character
    // set declared after its "<HTML>".
    static std::string declared(const std::string& page, const char* charset = "utf-8")
    {
        // substr(6) drops the six characters of "<HTML>", and the tag is written back with the
        // META after it: "<HTML><BODY>x" becomes "<HTML><META ...><BODY>x". The page must start
        // with "<HTML>".
        return "<HTML><META http-equiv=\"Content-Type\" content=\"text/html; charset=" + std::string(charset) + "\">" +
               page.substr(6);
    }

    std::string exported() const
    {
        // Reads the last file handed to the shell; with none, the test fails here, and an empty
        // string is returned instead of indexing an empty list.
        EXPECT_FALSE(driver_->shell.files.empty());
        return driver_->shell.files.empty() ? std::string() : read_text(driver_->shell.files.back());
    }

    ProgramFolder folder_;
    std::unique_ptr<WindowDriver> driver_;
    // Members are destroyed in reverse order, so the environment is put back before the trap
    // folder is removed, and both go before the window and its book folder.
    QTemporaryDir trap_;
    std::optional<ScopedEnvironment> trap_runtime_dir_;
};

TEST_F(BrowserExportTest, WithoutATitleTheStartPageAloneGoesToTheTemporaryFolder)
{
    // Nothing is selected, so the export holds the welcome page alone, with no footer, named
    // Kitchenry.HTML in the temporary folder.
    driver_->trigger("actBrowseMailOrPrint");
    ASSERT_EQ(driver_->shell.files.size(), 1u);
    EXPECT_EQ(driver_->shell.files[0], temporary_directory().str() + "/Kitchenry.HTML");
    EXPECT_EQ(exported(), declared(BuildWelcomePage().str()));
}

TEST_F(BrowserExportTest, SelectedTitleIsFollowedByTheFooterAndReplacesTheLastExport)
{
    // Two exports in a row: only the last file is read, and it must hold row 0's page, so the
    // second export replaced the first one's title.
    driver_->click_title(1);
    driver_->trigger("actBrowseMailOrPrint");
    driver_->click_title(0);
    driver_->trigger("actBrowseMailOrPrint");
    const std::string page = declared("<HTML><BODY><b>Leek soup</b><p>leeks</p></BODY></HTML>");
    const std::string file = exported();
    EXPECT_EQ(file, page + BrowserExportFooter().str());
    const std::string footer = file.substr(page.size());
    // The footer must start with the rule tags and end with the 13 characters of "</i></CENTER>",
    // 4 for the closing i tag and 9 for the closing CENTER.
    EXPECT_EQ(footer.rfind("<CENTER><BR><HR><BR><i>", 0), 0u);
    EXPECT_EQ(footer.substr(footer.size() - 13), "</i></CENTER>");
    EXPECT_NE(footer.find("Kitchenry"), std::string::npos);
    EXPECT_NE(footer.find(std::string(">") + maker_site_name + "</A>"), std::string::npos);
    EXPECT_NE(footer.find(std::string(">") + partner_site_name + "</A>"), std::string::npos);
}

TEST_F(BrowserExportTest, DoubleClicksOnTitlesAndPageExportTheRowUnderThem)
{
    QListView* titles = driver_->title_list();
    // No click comes first: the double-click alone must pick row 1 and export it; processEvents
    // lets queued handling finish before the count is read.
    QTest::mouseDClick(titles->viewport(), Qt::LeftButton, {}, titles->visualRect(titles->model()->index(1, 0)).center());
    QCoreApplication::processEvents();
    ASSERT_EQ(driver_->shell.files.size(), 1u);
    EXPECT_EQ(exported().rfind(declared("<HTML><BODY><b>Pea soup</b>"), 0), 0u);

    auto* viewer = driver_->window().findChild<QTextBrowser*>("tvRecord");
    // A double-click on the page itself exports the shown record again, giving a second file.
    QTest::mouseDClick(viewer->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    QCoreApplication::processEvents();
    EXPECT_EQ(driver_->shell.files.size(), 2u);
}

TEST_F(BrowserExportTest, ARightClickShowsTheTitleItActsOn)
{
    driver_->click_title(0);
    QListView* titles = driver_->title_list();
    const QPoint at = titles->visualRect(titles->model()->index(1, 0)).center();
    // As a mouse gives it: the press selects the row, then the menu is asked for.
    QTest::mousePress(titles->viewport(), Qt::RightButton, {}, at);
    // The context event goes to the viewport between press and release, at the same point, so the
    // menu's handling sees row 1 already chosen even though row 0 was clicked first.
    QContextMenuEvent right_click(QContextMenuEvent::Mouse, at, titles->viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(titles->viewport(), &right_click);
    QTest::mouseRelease(titles->viewport(), Qt::RightButton, {}, at);
    auto* menu = driver_->window().findChild<QMenu*>("PopupMenu1");
    ASSERT_TRUE(menu->isVisible());
    menu->hide();
    EXPECT_EQ(driver_->page(), "<HTML><BODY><b>Pea soup</b><p>peas</p></BODY></HTML>") << "shown before the menu opens";
    // With the menu closed, the export acts on the row the right click chose, not on row 0.
    driver_->trigger("actBrowseMailOrPrint");
    EXPECT_EQ(exported().rfind(declared("<HTML><BODY><b>Pea soup</b>"), 0), 0u);
}

TEST_F(BrowserExportTest, TheCharacterSetIsTheOneThePageIsShownIn)
{
    // A pair of bytes forming valid UTF-8 keeps utf-8; the same letter as a single high byte,
    // which is not valid UTF-8, is declared windows-1252; text without "<HTML>" gets the META at
    // its very start.
    EXPECT_EQ(DeclareCharacterSet("<HTML><BODY>Cr\xC3\xA8me</BODY></HTML>").str(),
              declared("<HTML><BODY>Cr\xC3\xA8me</BODY></HTML>", "utf-8"));
    EXPECT_EQ(DeclareCharacterSet("<HTML><BODY>Cr\xE8me</BODY></HTML>").str(),
              declared("<HTML><BODY>Cr\xE8me</BODY></HTML>", "windows-1252"));
    EXPECT_EQ(DeclareCharacterSet("no html").str(),
              "<META http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">no html");
}

TEST_F(BrowserExportTest, ARefusedTemporaryFolderIsSaidAndNothingIsWrittenElsewhere)
{
    // With the temporary folder refused, the shell gets no file, one message is shown, and no copy
    // is written beside the program either.
    refuse_temporary_directory();
    driver_->click_title(0);
    driver_->trigger("actBrowseMailOrPrint");
    EXPECT_TRUE(driver_->shell.files.empty());
    EXPECT_EQ(driver_->prompts.messages,
              std::vector<std::string>({"Unable to browse active title. Please check web-site for updated software version."}));
    // Not beside the program either, where others may read it.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(folder_.path() + "/Kitchenry.HTML")));
}

// Where no browser opens the page, the window says where it was written:
// the export itself has no word for that.
TEST_F(BrowserExportTest, APageNoProgramOpensIsSaidWithItsPath)
{
    // The fake shell now reports that nothing opened the file; the file is still written, and the
    // status bar names its path.
    driver_->shell.opens_files = false;
    driver_->click_title(0);
    driver_->trigger("actBrowseMailOrPrint");
    ASSERT_EQ(driver_->shell.files.size(), 1u);
    EXPECT_EQ(driver_->window().status_message().toStdString(),
              "No program could open the page written to " + driver_->shell.files[0] + ".");
}

TEST_F(BrowserExportTest, HelpMenuAndPageLinksOpenWebPages)
{
    // The four menu actions must open their four addresses in this order.
    for (const char* action : {"actHelpFile", "actVisitTovinWebsite", "actVisitVelmWebsite", "actVisitFerloWebsite"})
        driver_->trigger(action);
    EXPECT_EQ(driver_->shell.urls, std::vector<std::string>({help_page_address, partner_site_address,
                                                              maker_site_address, other_product_address}));
    auto* viewer = driver_->window().findChild<QTextBrowser*>("tvRecord");
    // Emitting the signal directly stands for a click on a link in the page: the address goes to
    // the shell, and the viewer keeps showing the welcome page.
    emit viewer->anchorClicked(QUrl(partner_site_address));
    EXPECT_EQ(driver_->shell.urls.back(), partner_site_address);
    EXPECT_EQ(driver_->page(), BuildWelcomePage().str()) << "the viewer itself does not follow links";
}

}  // namespace
