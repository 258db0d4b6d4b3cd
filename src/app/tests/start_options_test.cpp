// Start-up, the options file, the colour schemes and hints.
#include "AppTestSupport.h"
#include "SearchField.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QHelpEvent>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QStatusBar>
#include <QToolTip>

namespace {

// Gives the text with its length in front: "HINTS" becomes "5 HINTS".
std::string counted(const std::string& text)
{
    return std::to_string(text.size()) + " " + text;
}

// The count in front is the number of strings, two for each pair. Each name and value follows with
// its length and with nothing between them: HINTS=1 then COLORS=2 gives "4 5 HINTS1 16 COLORS1 2".
std::string options_file(const std::vector<std::pair<std::string, std::string>>& pairs)
{
    std::string bytes = std::to_string(pairs.size() * 2) + " ";
    for (const auto& [name, value] : pairs)
        bytes += counted(name) + counted(value);
    return bytes;
}

bool checked(TfrmMain& window, const char* item)
{
    return window.findChild<QAction*>(item)->isChecked();
}

// The value starts as "(missing)", so that text is returned whenever get leaves it unchanged.
std::string option(WindowDriver& driver, const char* key)
{
    zstring value("(missing)");
    driver.options().get(key, value);
    return value.str();
}

// On first start, hints are on and Marble is chosen, yet nothing is written while the window is
// open. When the window closes, the file holds exactly HINTS then COLORS.
TEST(StartOptions, FirstStartWritesExactlyHintsThenColors)
{
    ProgramFolder folder;
    {
        WindowDriver driver(folder);
        TfrmMain& window = driver.window();
        EXPECT_TRUE(window.hints_shown());
        EXPECT_TRUE(checked(window, "menuShowHints"));
        EXPECT_TRUE(checked(window, "menuShowMarble"));
        EXPECT_FALSE(checked(window, "menuShowStandard"));
        EXPECT_FALSE(checked(window, "menuShowWooden"));
        // The library is empty, yet the item count wins over "Library is empty".
        EXPECT_EQ(window.status_mode(), "   ALL");
        EXPECT_EQ(window.status_message(), "  Viewing 0 items.");
        EXPECT_EQ(driver.page().rfind("<HTML><BODY><CENTER><FONT size=\"+3\">Kitchenry</FONT>", 0), 0u);
        EXPECT_EQ(folder.read_options(), "") << "nothing is written before the end";
    }
    // The driver has now been destroyed, so this reads what the window wrote as it closed: HINTS=1
    // and COLORS=2, in that order.
    EXPECT_EQ(folder.read_options(), "4 5 HINTS1 16 COLORS1 2");
}

TEST(StartOptions, StoredColorsPickSchemeByLowEightBits)
{
    struct Case {
        const char* stored;
        const char* checked_item;
        const char* written;
    };
    // Only the low eight bits choose the scheme: 257 becomes 1 (Wooden) and 258 becomes 2
    // (Marble). The value 255 is written back as -1 with Standard checked, and text that is not a
    // number is written as 0.
    const Case cases[] = {
        {"257", "menuShowWooden", "1"}, {"7", "menuShowStandard", "7"}, {"x", "menuShowStandard", "0"},
        {"258", "menuShowMarble", "2"}, {"255", "menuShowStandard", "-1"}, {"0", "menuShowStandard", "0"},
    };
    for (const Case& c : cases) {
        ProgramFolder folder;
        folder.write_options(options_file({{"COLORS", c.stored}, {"OTHER", "kept"}}));
        {
            WindowDriver driver(folder);
            for (const char* item : {"menuShowStandard", "menuShowWooden", "menuShowMarble"})
                EXPECT_EQ(checked(driver.window(), item), std::string(item) == c.checked_item) << c.stored << " " << item;
        }
        // Keys already stored keep their place and value, and HINTS is added after them.
        EXPECT_EQ(folder.read_options(), options_file({{"COLORS", c.written}, {"OTHER", "kept"}, {"HINTS", "1"}}))
            << c.stored;
    }
}

TEST(StartOptions, StoredHintsTurnTipsOffOnlyForALeadingZero)
{
    // Only a leading "0" turns hints off, so "0abc" counts as off. Empty text or any other text
    // leaves hints on, and the stored value is written back as "1" or "0".
    const std::pair<const char*, bool> cases[] = {{"0", false}, {"0abc", false}, {"no", true}, {"", true}, {"yes", true}};
    for (const auto& [stored, on] : cases) {
        ProgramFolder folder;
        folder.write_options(options_file({{"HINTS", stored}}));
        WindowDriver driver(folder);
        EXPECT_EQ(driver.window().hints_shown(), on) << stored;
        EXPECT_EQ(checked(driver.window(), "menuShowHints"), on) << stored;
        EXPECT_EQ(option(driver, "HINTS"), on ? "1" : "0") << stored;
    }
}

TEST(StartOptions, SchemeMenuWritesChoiceAndIgnoresTheCheckedItem)
{
    ProgramFolder folder;
    WindowDriver driver(folder);
    TfrmMain& window = driver.window();
    // A click on the checked item must not apply anything: a planted value shows it.
    driver.options().set("COLORS", "planted");
    driver.trigger("menuShowMarble");
    EXPECT_TRUE(checked(window, "menuShowMarble"));
    EXPECT_EQ(option(driver, "COLORS"), "planted");

    driver.trigger("menuShowStandard");
    EXPECT_TRUE(checked(window, "menuShowStandard"));
    EXPECT_FALSE(checked(window, "menuShowMarble"));
    EXPECT_EQ(option(driver, "COLORS"), "0");
    // Standard draws black, normal-weight text; Wooden draws yellow (255, 255, 0) text in bold.
    EXPECT_EQ(window.palette().color(QPalette::WindowText), QColor(Qt::black));
    EXPECT_FALSE(window.font().bold());

    driver.trigger("menuShowWooden");
    EXPECT_EQ(option(driver, "COLORS"), "1");
    EXPECT_EQ(window.palette().color(QPalette::WindowText), QColor(255, 255, 0));
    EXPECT_TRUE(window.font().bold());
    // Lists with fonts of their own keep them.
    EXPECT_EQ(driver.library_list()->palette().color(QPalette::Text), QColor(Qt::black));
}

TEST(StartOptions, HintsSwitchGovernsEveryControlsToolTip)
{
    ProgramFolder folder;
    WindowDriver driver(folder);
    QListWidget* library = driver.library_list();
    // The earlier tip is hidden first, so only a tip raised by this ToolTip help event on the
    // library list counts.
    auto ask_tip = [&] {
        QToolTip::hideText();
        QHelpEvent tip(QEvent::ToolTip, QPoint(5, 5), library->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(library, &tip);
        return QToolTip::isVisible();
    };
    driver.trigger("menuShowHints");
    EXPECT_FALSE(driver.window().hints_shown());
    EXPECT_EQ(option(driver, "HINTS"), "0");
    EXPECT_FALSE(ask_tip());
    driver.trigger("menuShowHints");
    EXPECT_EQ(option(driver, "HINTS"), "1");
    EXPECT_TRUE(ask_tip());
}

TEST(StartOptions, WindowLayoutMenusAndThePrintKey)
{
    ProgramFolder folder;
    WindowDriver driver(folder);
    TfrmMain& window = driver.window();
    EXPECT_EQ(window.windowTitle(), "Kitchenry White");
    EXPECT_EQ(window.width(), 600);
    // The height is measured without the menu bar and must be 373.
    EXPECT_EQ(window.height() - window.menuBar()->height(), 373);
    EXPECT_LT(window.minimumSize().width(), window.maximumSize().width()) << "the window can be resized";
    EXPECT_EQ(window.findChild<QSplitter*>("Splitter1")->sizes().value(0), 96) << "the top strip";
    EXPECT_EQ(window.findChild<QSplitter*>("Splitter2")->sizes().value(0), 152) << "the library panel";
    EXPECT_EQ(driver.search_field()->width(), 128);
    EXPECT_EQ(driver.search_list()->width(), 128);
    EXPECT_FALSE(driver.title_list()->isWrapping()) << "one title a row";

    QStringList menus;
    for (QAction* entry : window.menuBar()->actions())
        menus << entry->text();
    EXPECT_EQ(menus, QStringList({"&File", "&Edit", "&Developer", "&Book", "Pa&ge", "O&ptions", "&Help"}));
    EXPECT_FALSE(window.findChild<QMenu*>("mnuListDeveloper")->menuAction()->isVisible());

    QStringList popup;
    for (QAction* entry : window.findChild<QMenu*>("PopupMenu1")->actions())
        popup << entry->objectName();
    EXPECT_EQ(popup, QStringList({"actBrowseMailOrPrint", "actBookPageFavorite", "actBookPageNotFavorite", "actSortTitles",
                                  "actSaveViewAsCookbook", "", "actPagePrint"}));

    // The print action is in no menu, button or pop-up: only the window
    // holds it; the menus' "Print..." hands on to it.
    auto* print = window.findChild<QAction*>("actBookPagePrint");
    EXPECT_EQ(print->shortcut(), QKeySequence(QKeySequence::Print));
    // The window is the only object holding this action, so no menu, button or pop-up triggers it
    // directly.
    EXPECT_EQ(print->associatedObjects(), QList<QObject*>({&window}));
    EXPECT_EQ(print->property("category").toString(), "Library");
    EXPECT_EQ(window.findChild<QAction*>("actCSVTitleExport")->property("category").toString(), "IUO");
}

}  // namespace
