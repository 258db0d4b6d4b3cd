// The window from the keyboard: Quit, an access letter in every menu and
// entry, the keys of the views and the marks shown where the user looks,
// the colour schemes as a choice of one, and a focus that shows.
#include "AppTestSupport.h"
#include "FocusRing.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QTest>
#include <QToolButton>

namespace {

// The letter after the "&" of an entry's text, or none.
QChar access_letter(const QString& text)
{
    const qsizetype at = text.indexOf('&');
    return at >= 0 && at + 1 < text.size() ? text[at + 1].toLower() : QChar();
}

// Every entry of the menu and its sub-menus has a letter of its own among
// its neighbours; returns what has none, or shares one.
QStringList entries_without_own_letter(const QMenu& menu)
{
    QStringList wrong;
    QSet<QChar> taken;
    for (const QAction* entry : menu.actions()) {
        if (entry->isSeparator())
            continue;
        const QChar letter = access_letter(entry->text());
        if (letter.isNull() || taken.contains(letter))
            wrong << menu.title() + " > " + entry->text();
        taken.insert(letter);
        if (entry->menu())
            wrong << entries_without_own_letter(*entry->menu());
    }
    return wrong;
}

TEST(Keyboard, CtrlQQuits)
{
    ProgramFolder folder;
    WindowDriver driver(folder);
    ASSERT_TRUE(driver.window().isVisible());
    QTest::keyClick(&driver.window(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_FALSE(driver.window().isVisible());
}

TEST(Keyboard, EveryMenuAndEntryHasAnAccessLetterOfItsOwn)
{
    ProgramFolder folder;
    WindowDriver driver(folder);
    driver.trigger("actSetDeveloperMode");
    QMenu bar;
    for (QAction* menu : driver.window().menuBar()->actions())
        bar.addAction(menu);
    EXPECT_EQ(entries_without_own_letter(bar), QStringList());
    EXPECT_EQ(entries_without_own_letter(*driver.window().findChild<QMenu*>("PopupMenu1")), QStringList());
}

TEST(Keyboard, TheKeysOfTheViewsAndMarksAreShownAndWork)
{
    ProgramFolder folder;
    folder.add_book("Pies", 1, {{"Apple pie", "<p>apples</p>"}, {"Plum tart", "<p>plums</p>"}}, {"", "1"});
    WindowDriver driver(folder);
    ASSERT_TRUE(driver.click_book("Pies"));
    const struct {
        const char* action;
        QKeySequence key;
        const char* button;  // with the described hint and the key
        const char* tip;
    } keys[] = {
        {"actSearchNone", QKeySequence("Ctrl+1"), "spbtnAll", "Show all. (Ctrl+1)"},
        {"actBookSearch", QKeySequence("Ctrl+2"), "spbtnSearch", "Search. (Ctrl+2)"},
        {"actBookShowAllFavorites", QKeySequence("Ctrl+3"), "spbtnBest", "Show favorites. (Ctrl+3)"},
        {"actBookPageFavorite", QKeySequence("Ctrl+D"), nullptr, "Favorite! (Ctrl+D)"},
        {"actBookPageNotFavorite", QKeySequence("Ctrl+Shift+D"), nullptr, "Yuk! (Ctrl+Shift+D)"},
    };
    for (const auto& k : keys) {
        const QAction* action = driver.window().findChild<QAction*>(k.action);
        EXPECT_EQ(action->shortcut(), k.key) << k.action;
        // A menu shows an action's key beside it; so does its tool-tip.
        EXPECT_FALSE(action->associatedObjects().isEmpty()) << k.action;
        if (k.button)
            EXPECT_EQ(driver.window().findChild<QToolButton*>(k.button)->toolTip(), k.tip);
        else
            EXPECT_EQ(action->toolTip(), k.tip);
    }
    QTest::keyClick(&driver.window(), Qt::Key_3, Qt::ControlModifier);
    EXPECT_EQ(driver.window().status_mode(), "   BEST");
    EXPECT_EQ(driver.titles(), QStringList({"Plum tart"}));
    QTest::keyClick(&driver.window(), Qt::Key_1, Qt::ControlModifier);
    EXPECT_EQ(driver.window().status_mode(), "   ALL");
    EXPECT_EQ(driver.titles().size(), 2);
}

TEST(Keyboard, TheColourSchemesAreAChoiceOfOne)
{
    ProgramFolder folder;
    WindowDriver driver(folder);
    const QActionGroup* group = driver.window().findChild<QAction*>("menuShowMarble")->actionGroup();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->exclusionPolicy(), QActionGroup::ExclusionPolicy::Exclusive);
    for (const char* item : {"menuShowStandard", "menuShowWooden"})
        EXPECT_EQ(driver.window().findChild<QAction*>(item)->actionGroup(), group) << item;
    driver.trigger("menuShowWooden");
    EXPECT_EQ(group->checkedAction()->objectName(), "menuShowWooden");
    driver.trigger("menuShowWooden");
    EXPECT_EQ(group->checkedAction()->objectName(), "menuShowWooden") << "the scheme in use stays chosen";
}

// The widget with the focus has a ring on its edge, a light line inside a
// dark one, drawn over whatever the widget paints there, in every scheme.
TEST(Keyboard, TheFocusShowsOnEveryWidgetInEveryScheme)
{
    ProgramFolder folder;
    folder.add_book("Pies", 1, {{"Apple pie", "<p>apples</p>"}});
    WindowDriver driver(folder);
    ASSERT_TRUE(driver.click_book("Pies"));
    driver.window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&driver.window()));
    const FocusRing* ring = driver.window().findChild<FocusRing*>();
    ASSERT_NE(ring, nullptr);
    for (const char* scheme : {"menuShowStandard", "menuShowWooden", "menuShowMarble"}) {
        driver.trigger(scheme);
        for (const char* name : {"lbContains", "ebSearch", "lvTitles", "lvLibrary", "tvRecord", "spbtnAll", "BitBtn1"}) {
            auto* widget = driver.window().findChild<QWidget*>(name);
            widget->setFocus(Qt::TabFocusReason);
            QCoreApplication::processEvents();
            ASSERT_EQ(ring->target(), widget) << scheme << " " << name;
            EXPECT_TRUE(ring->isVisible()) << scheme << " " << name;
            EXPECT_EQ(ring->geometry(), widget->geometry()) << scheme << " " << name;
            // As the window shows it, on the widget's edge: two dark pixels,
            // then a light one.
            const QImage shown = driver.window().grab().toImage();
            const qreal scale = shown.devicePixelRatio();
            const QPoint left = ring->mapTo(&driver.window(), QPoint(0, ring->height() / 2)) * scale;
            const QColor expected[] = {Qt::black, Qt::black, Qt::white};
            for (int x = 0; x < 3; ++x)
                EXPECT_EQ(shown.pixelColor(left + QPoint(int(x * scale), 0)), expected[x]) << scheme << " " << name << " " << x;
        }
    }
}

}  // namespace
