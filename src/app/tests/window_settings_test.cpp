// The window's own settings file: what the user arranged comes back at the
// next start, and so does the recipe they were reading.
#include "AppTestSupport.h"
#include "RecipePanel.h"
#include "WindowSettings.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QScreen>
#include <QSettings>
#include <QListView>
#include <QSplitter>
#include <QTest>
#include <QTextBrowser>
#include <QWheelEvent>

namespace {

// Looks the action up by its object name and reads its checked state.
bool checked(WindowDriver& driver, const char* action)
{
    return driver.window().findChild<QAction*>(action)->isChecked();
}

QSplitter* splitter(WindowDriver& driver, const char* name)
{
    return driver.window().findChild<QSplitter*>(name);
}

int zoom(WindowDriver& driver)
{
    // Reads the zoom step of the RecipePanel, where 0 is the normal size.
    return driver.window().findChild<RecipePanel*>()->zoom();
}

const std::vector<TestRecord> soups = {
    {"Leek soup", "<p>leeks</p>"}, {"Pea soup", "<p>peas</p>"}, {"Tomato soup", "<p>tomatoes</p>"}};

TEST(WindowSettings, WhatTheUserArrangedComesBackAndTheOptionsFileKeepsItsBytes)
{
    ProgramFolder folder;
    folder.add_book("Soups", 2, soups);
    QList<int> top_sizes;
    QList<int> side_sizes;
    {
        WindowDriver driver(folder);
        // No settings file exists yet, so the window starts with its defaults.
        EXPECT_FALSE(QFile::exists(QString::fromStdString(folder.settings_path())));
        EXPECT_TRUE(checked(driver, "actMatchCase"));
        EXPECT_FALSE(checked(driver, "actMatchAllWords"));
        EXPECT_EQ(zoom(driver), 0);

        driver.trigger("actZoomIn");
        driver.trigger("actZoomIn");
        // Triggering a checkable action flips it, so exact case goes off and match all words goes
        // on.
        driver.trigger("actMatchCase");
        driver.trigger("actMatchAllWords");
        splitter(driver, "Splitter2")->setSizes({220, 380});
        splitter(driver, "Splitter1")->setSizes({150, 200});
        top_sizes = splitter(driver, "Splitter1")->sizes();
        side_sizes = splitter(driver, "Splitter2")->sizes();
        ASSERT_TRUE(driver.click_book("Soups"));
        driver.click_title(1);
    }
    EXPECT_TRUE(QFile::exists(QString::fromStdString(folder.settings_path())));
    // The options file must hold this exact text after the close.
    EXPECT_EQ(folder.read_options(), "4 5 HINTS1 16 COLORS1 2");

    // A new window on the same folder must read back everything the first window changed.
    WindowDriver driver(folder);
    EXPECT_FALSE(checked(driver, "actMatchCase"));
    EXPECT_TRUE(checked(driver, "actMatchAllWords"));
    EXPECT_FALSE(driver.window().search_options().match_case);
    EXPECT_TRUE(driver.window().search_options().match_all);
    EXPECT_EQ(zoom(driver), 2);
    EXPECT_EQ(splitter(driver, "Splitter1")->sizes(), top_sizes);
    EXPECT_EQ(splitter(driver, "Splitter2")->sizes(), side_sizes);
    // Where the user left off: the book open, the recipe shown.
    EXPECT_EQ(driver.titles(), QStringList({"Leek soup", "Pea soup", "Tomato soup"}));
    EXPECT_EQ(driver.title_list()->currentIndex().row(), 1);
    EXPECT_EQ(driver.page(), "<HTML><BODY><b>Pea soup</b><p>peas</p></BODY></HTML>");
    EXPECT_EQ(driver.window().status_mode(), "   ALL");
}

// A window closed maximised comes back maximised, with the library panel
// as wide as it was, whatever scale or screen the settings were written at:
// sizes are kept in device-independent pixels and the state apart.
TEST(WindowSettings, AMaximisedWindowComesBackMaximisedWithItsPanels)
{
    ProgramFolder folder;
    // The available geometry of the primary screen is the area the window must fit when it is no
    // longer maximised.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    int top_strip = 0;
    {
        WindowDriver driver(folder);
        driver.window().showMaximized();
        QCoreApplication::processEvents();
        ASSERT_TRUE(driver.window().isMaximized());
        splitter(driver, "Splitter2")->setSizes({200, screen.width() - 200});
        top_strip = splitter(driver, "Splitter1")->sizes().value(0);
    }
    // As if written at twice this scale: the normal place is larger than
    // this screen.
    {
        // QSettings writes its changes when it is destroyed at the end of this block, before the
        // next window reads the file.
        QSettings written(QString::fromStdString(folder.settings_path()), QSettings::IniFormat);
        EXPECT_TRUE(written.value("window/maximized").toBool());
        written.setValue("window/normalGeometry", QRect(100, 100, screen.width() * 2, screen.height() * 2));
    }
    WindowDriver driver(folder);
    QCoreApplication::processEvents();
    EXPECT_TRUE(driver.window().isMaximized());
    // The panel widths come back from the file, even though the saved normal size is larger than
    // the screen.
    EXPECT_EQ(splitter(driver, "Splitter2")->sizes().value(0), 200);
    EXPECT_EQ(splitter(driver, "Splitter1")->sizes().value(0), top_strip);
    // Once no longer maximised, the window and its frame fit the screen.
    driver.window().showNormal();
    QCoreApplication::processEvents();
    EXPECT_TRUE(screen.contains(driver.window().frameGeometry())) << driver.window().frameGeometry().x();
}

TEST(WindowSettings, ABookOrRecipeThatIsGoneIsNotMissed)
{
    const struct {
        const char* book;
        unsigned recipe;
        const char* recipe_title;
        QStringList titles;
    } cases[] = {
        {"Stews", 0, "Leek soup", {}},                          // the book is gone
        {"Soups", 1, "Bean soup", {"Leek soup", "Pea soup", "Tomato soup"}},  // another recipe now
        {"Soups", 7, "Pea soup", {"Leek soup", "Pea soup", "Tomato soup"}},   // past the end
    };
    for (const auto& c : cases) {
        ProgramFolder folder;
        folder.add_book("Soups", 2, soups);
        // Each case writes the settings file directly with SaveWindowSettings before a window
        // opens.
        WindowSettings settings;
        settings.book = c.book;
        settings.has_recipe = true;
        settings.recipe = c.recipe;
        settings.recipe_title = c.recipe_title;
        ASSERT_TRUE(SaveWindowSettings(QString::fromStdString(folder.settings_path()), settings));

        WindowDriver driver(folder);
        EXPECT_EQ(driver.titles(), c.titles) << c.book << " " << c.recipe;
        // The window must start without any message and without a selected row. Even "Pea soup",
        // saved with position 7, is not looked up by its title.
        EXPECT_TRUE(driver.prompts.messages.empty()) << c.book << " " << c.recipe;
        EXPECT_EQ(driver.page().rfind("<HTML><BODY><CENTER>", 0), 0u) << c.book << " " << c.recipe;
        EXPECT_FALSE(driver.title_list()->selectionModel()->hasSelection());
    }
}

TEST(WindowSettings, ThePageZoomsByKeysAndByTheWheelWithCtrl)
{
    ProgramFolder folder;
    WindowDriver driver(folder);
    auto* viewer = driver.window().findChild<QTextBrowser*>("tvRecord");
    const int normal = viewer->font().pixelSize();
    // Sends a wheel event with a vertical angle delta of the given size, together with the given
    // modifiers, to the viewer's viewport.
    auto wheel = [&](int delta, Qt::KeyboardModifiers modifiers) {
        const QPointF at(10, 10);
        QWheelEvent event(at, viewer->viewport()->mapToGlobal(at.toPoint()), QPoint(), QPoint(0, delta), Qt::NoButton,
                          modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewer->viewport(), &event);
    };

    QTest::keyClick(&driver.window(), Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(zoom(driver), 1);
    EXPECT_GT(viewer->font().pixelSize(), normal);
    // Ctrl with a 120 step of the wheel zooms in exactly as Ctrl+Plus does.
    wheel(120, Qt::ControlModifier);
    EXPECT_EQ(zoom(driver), 2);
    wheel(-120, Qt::NoModifier);  // scrolls, zooms nothing
    EXPECT_EQ(zoom(driver), 2);
    // Ctrl+0 sets the zoom back to 0 and restores the original pixel size.
    QTest::keyClick(&driver.window(), Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(zoom(driver), 0);
    EXPECT_EQ(viewer->font().pixelSize(), normal);
    // Twenty Ctrl+Minus presses go further than min_zoom allows, and the zoom stops at that limit.
    for (int step = 0; step < 20; ++step)
        QTest::keyClick(&driver.window(), Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(zoom(driver), RecipePanel::min_zoom) << "the text never shrinks away";
}

}  // namespace
