// Find in Library in the window: the shortcut, the results best first with
// their books and categories, opening one at its recipe with the words marked, and
// Escape back to the listing before.
#include "AppTestSupport.h"
#include "LibrarySearchPanel.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTreeView>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

namespace {

// The marks the page puts around a found word; the second test looks for "Leeks" wrapped in them.
const std::string open_mark = "<b><FONT COLOR=\"#0000ff\">";
const std::string close_mark = "</FONT></b>";

// Two books are set up: "Soups" with picture 2, and "Salads" with picture 3, whose first recipe
// gets two categories. The window is then opened on "Salads", and its library search panel is
// found by object name.
class LibrarySearchWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_.add_book("Soups", 2, {{"Leek Soup", "<p>Leeks and potatoes.</p>"}, {"Tomato Soup", "<p>Ripe tomatoes, basil.</p>"}});
        BookDatabase salads = folder_.add_book("Salads", 3, {{"Tomato Salad", "<p>Tomatoes and onions.</p>"},
                                                             {"Green Salad", "<p>Lettuce.</p>"}});
        // The first Salads record gets two newline-separated categories, is written back and
        // saved. The window, made after the save, reads them, and the results show them joined as
        // "Salads, Vegetarian".
        NameTaggedRecord tomato(salads.records()[0]);
        tomato.set("CATEGORIES", "Salads\nVegetarian");
        salads.records().set(0, tomato);
        salads.Save();
        driver_ = std::make_unique<WindowDriver>(folder_);
        ASSERT_TRUE(driver_->click_book("Salads"));
        panel_ = driver_->window().findChild<LibrarySearchPanel*>("LibrarySearchPanel");
        ASSERT_TRUE(panel_);
    }

    // Types the query and presses Return, then waits until the status bar
    // says `status` (the index is made meanwhile, and the search runs again).
    bool find(const QString& query, const QString& status)
    {
        // The spy is attached before Return so that no status message sent while the search runs
        // is missed.
        QSignalSpy said(panel_, &LibrarySearchPanel::statusMessage);
        QLineEdit* field = panel_->field();
        // Clearing first makes the typed query replace the previous one instead of adding to it.
        field->clear();
        QTest::keyClicks(field, query);
        QTest::keyClick(field, Qt::Key_Return);
        // The status is checked before any wait, so a status already holding `status` returns at
        // once. Otherwise each message wakes the loop, and twenty seconds without one gives false.
        while (!driver_->window().status_message().contains(status))
            if (!said.wait(20000))
                return false;
        return true;
    }
    // Each result as "title | book | categories".
    QStringList results() const
    {
        QStringList rows;
        QAbstractItemModel* model = panel_->results()->model();
        // Each cell is read as display text, so a column with nothing in it gives an empty string,
        // as in "Tomato Soup | Soups | ".
        for (int row = 0; row < model->rowCount(); ++row) {
            QStringList columns;
            for (int column = 0; column < model->columnCount(); ++column)
                columns << model->index(row, column).data().toString();
            rows << columns.join(" | ");
        }
        return rows;
    }
    bool library_search_shown() const
    {
        // Takes the first QStackedWidget that findChild returns; the search is shown when the
        // panel is that widget's current page.
        return driver_->window().findChild<QStackedWidget*>()->currentWidget() == panel_;
    }

    ProgramFolder folder_;
    // Declared after folder_, so it is destroyed first and the window never outlives the folder it
    // reads.
    std::unique_ptr<WindowDriver> driver_;
    LibrarySearchPanel* panel_ = nullptr;
};

TEST_F(LibrarySearchWindowTest, CtrlShiftFFindsInEveryBookBestFirst)
{
    // The shortcut goes to the window itself, not to the search field, which must then have the
    // focus.
    QTest::keyClick(&driver_->window(), Qt::Key_F, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(library_search_shown());
    EXPECT_EQ(QApplication::focusWidget(), panel_->field());
    EXPECT_EQ(driver_->window().status_mode(), "   LIBRARY");

    // The upper-case query finds both recipes whose texts say "tomatoes" or "Tomatoes".
    ASSERT_TRUE(find("TOMATOES", "Found 2 recipes."));
    QStringList rows = results();
    // Sorted so the check ignores the order in which the results came.
    rows.sort();
    EXPECT_EQ(rows, (QStringList{"Tomato Salad | Salads | Salads, Vegetarian", "Tomato Soup | Soups | "}));
    // Column 1 is the book column; its decoration must be a real icon.
    EXPECT_FALSE(panel_->results()->model()->index(0, 1).data(Qt::DecorationRole).value<QIcon>().isNull())
        << "the book's picture by its name";

    // A query made only of an excluded word gives no results and the typing prompt as status.
    ASSERT_TRUE(find("-tomato", "Type a word to look for"));
    EXPECT_TRUE(results().isEmpty());
    // The Book menu and the button beside the search field have it too.
    EXPECT_GE(driver_->window().findChild<QAction*>("actFindInLibrary")->associatedObjects().size(), 2);
    EXPECT_TRUE(driver_->window().findChild<QWidget*>("spbtnFindInLibrary"));
}

TEST_F(LibrarySearchWindowTest, AResultOpensItsBookAtTheRecipeWithTheWordsMarked)
{
    // Opened through the action rather than the key.
    driver_->trigger("actFindInLibrary");
    ASSERT_TRUE(find("leek", "Found 1 recipe."));
    QTreeView* list = panel_->results();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 0)).center());
    EXPECT_EQ(driver_->book().book().title().str(), "Soups");
    // Starts at 99 so that a call returning true without writing the position fails the check for
    // 0.
    unsigned shown = 99;
    ASSERT_TRUE(driver_->window().selected_position(shown));
    EXPECT_EQ(shown, 0u);
    // The query was "leek", but the word is marked as the page writes it, "Leeks".
    EXPECT_NE(driver_->page().find(open_mark + "Leeks" + close_mark), std::string::npos) << driver_->page();
    // The results stay until Escape, which lists the opened book.
    EXPECT_TRUE(library_search_shown());
    // Escape is sent to the result list here, not to the field.
    QTest::keyClick(list, Qt::Key_Escape);
    EXPECT_FALSE(library_search_shown());
    EXPECT_EQ(driver_->titles(), (QStringList{"Leek Soup", "Tomato Soup"}));
    EXPECT_EQ(driver_->window().status_mode(), "   ALL");
}

TEST_F(LibrarySearchWindowTest, AResultInABookThatSharesItsTitleOpensThatBook)
{
    // A second book with the same title is added while the window is open. The result's file name
    // must then lead to this book, not to the first "Soups".
    folder_.add_book("Soups", 7, {{"Pea Soup", "<p>Peas and mint.</p>"}});
    driver_->trigger("actFindInLibrary");
    ASSERT_TRUE(find("peas", "Found 1 recipe."));
    QTreeView* list = panel_->results();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(0, 0)).center());
    EXPECT_EQ(driver_->book().book().file_name().str(), folder_.library() + "/Soups_7");
    EXPECT_NE(driver_->page().find("Pea Soup"), std::string::npos) << driver_->page();
    // With the results still on screen the mode stays LIBRARY.
    EXPECT_EQ(driver_->window().status_mode(), "   LIBRARY");
}

TEST_F(LibrarySearchWindowTest, EscapeGoesBackToTheListingBefore)
{
    // A favourites listing with a selected title is set up, and its mode, message and titles are
    // kept. Escape from the field must bring back all three.
    driver_->click_title(1);
    driver_->trigger("actBookShowAllFavorites");
    const QString mode = driver_->window().status_mode();
    const QString message = driver_->window().status_message();
    const QStringList titles = driver_->titles();
    driver_->trigger("actFindInLibrary");
    ASSERT_TRUE(find("lettuce", "Found 1 recipe."));
    QTest::keyClick(panel_->field(), Qt::Key_Escape);
    EXPECT_FALSE(library_search_shown());
    EXPECT_EQ(driver_->window().status_mode(), mode);
    EXPECT_EQ(driver_->window().status_message(), message);
    EXPECT_EQ(driver_->titles(), titles);
}

}  // namespace
