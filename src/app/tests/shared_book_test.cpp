// The window and the book tool on one book: what the tool changed is never
// undone by the window, a mark the window sets lands on the recipe it was
// given to, and the window keeps the user's place.
#include "AppTestSupport.h"
#include "Maintenance.h"
#include "write_lock.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QListView>
#include <QProcess>
#include <QSignalSpy>

namespace {

const char* const changed_message = "The book was changed by another program and has been read again.";

class SharedBookTest : public ::testing::Test {
protected:
    // A fresh program folder whose book, open in the window, holds two
    // titles twice; C and D are favourites.
    void start()
    {
        // The window closes, writing its settings, before its folder goes.
        driver_.reset();
        folder_ = std::make_unique<ProgramFolder>();
        folder_->add_book("Mixed", 1, {{"A", "a1"}, {"B", "b1"}, {"A", "a2"}, {"C", "c"}, {"B", "b2"}, {"D", "d"}},
                         {"", "", "", "1", "", "1"});
        driver_ = std::make_unique<WindowDriver>(*folder_);
        ASSERT_TRUE(driver_->click_book("Mixed"));
    }

    std::string book_path() const { return folder_->library() + "/Mixed_1"; }

    // Runs the book tool to its end, as a collection maker would.
    void run_tool(QStringList arguments)
    {
        arguments.insert(1, QString::fromStdString(book_path()));
        QProcess tool;
        tool.start(KITCHENRY_BOOK_PROGRAM, arguments);
        ASSERT_TRUE(tool.waitForFinished(30000));
        ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
    }

    // "title/mark" for each record of the book on disk; "-" for no mark.
    std::vector<std::string> on_disk() const
    {
        BookDatabase book;
        File file{zstring(book_path())};
        EXPECT_TRUE(book.Load(file));
        std::vector<std::string> rows;
        for (unsigned i = 0; i < book.record_count(); ++i) {
            zstring mark("-");
            book.record_marks()[i].get(favorite_mark_key, mark);
            rows.push_back(std::string(TitleCaption(book.record(i))) + "/" + mark.str());
        }
        return rows;
    }

    QStringList titles_on_disk() const
    {
        QStringList titles;
        for (const std::string& row : on_disk())
            titles << QString::fromStdString(row.substr(0, row.find('/')));
        return titles;
    }

    QString selected_title() const
    {
        const int row = driver_->title_list()->currentIndex().row();
        return row < 0 ? QString() : driver_->titles().value(row);
    }

    std::unique_ptr<ProgramFolder> folder_;
    std::unique_ptr<WindowDriver> driver_;
};

}  // namespace

TEST_F(SharedBookTest, WhatTheToolChangedStaysAndTheWindowsChangeLandsOnItsRecipe)
{
    const struct {
        QStringList tool;
        std::vector<std::string> after_tool;
        const char* action;
        int row;  // the row chosen before the tool ran
        std::vector<std::string> after_action;
    } cases[] = {
        {{"dedup"}, {"A/-", "B/-", "C/1", "D/1"}, "actBookPageFavorite", 1, {"A/-", "B/1", "C/1", "D/1"}},
        {{"dedup"}, {"A/-", "B/-", "C/1", "D/1"}, "actBookPageNotFavorite", 5, {"A/-", "B/-", "C/1", "D/0"}},
        {{"dedup"}, {"A/-", "B/-", "C/1", "D/1"}, "actDELETE_Record", 3, {"A/-", "B/-", "D/1"}},
        {{"dedup"}, {"A/-", "B/-", "C/1", "D/1"}, "actDELETE_Duplicates", 5, {"A/-", "B/-", "C/1", "D/1"}},
        {{"delete", "0"}, {"B/-", "A/-", "C/1", "B/-", "D/1"}, "actBookPageFavorite", 1,
         {"B/1", "A/-", "C/1", "B/-", "D/1"}},
        {{"delete", "0"}, {"B/-", "A/-", "C/1", "B/-", "D/1"}, "actBookPageNotFavorite", 5,
         {"B/-", "A/-", "C/1", "B/-", "D/0"}},
        {{"delete", "0"}, {"B/-", "A/-", "C/1", "B/-", "D/1"}, "actDELETE_Record", 3, {"B/-", "A/-", "B/-", "D/1"}},
        {{"delete", "0"}, {"B/-", "A/-", "C/1", "B/-", "D/1"}, "actDELETE_Duplicates", 5,
         {"A/-", "B/-", "C/1", "D/1"}},
    };
    for (const auto& c : cases) {
        start();
        const std::string what = c.tool.join(" ").toStdString() + ", then " + c.action;
        driver_->click_title(c.row);
        const QString chosen = selected_title();
        run_tool(c.tool);
        ASSERT_EQ(on_disk(), c.after_tool) << what;

        // The window finds the book changed: it reads it again, keeps the
        // recipe shown, and changes nothing.
        driver_->trigger(c.action);
        EXPECT_EQ(on_disk(), c.after_tool) << what;
        EXPECT_EQ(driver_->window().status_message().toStdString(), changed_message) << what;
        EXPECT_EQ(driver_->titles().join(","), titles_on_disk().join(",")) << what;
        EXPECT_EQ(selected_title().toStdString(), chosen.toStdString()) << what;

        // Done again, the change lands on the recipe chosen.
        driver_->trigger(c.action);
        EXPECT_EQ(on_disk(), c.after_action) << what;
        EXPECT_EQ(driver_->titles().join(","), titles_on_disk().join(",")) << what;
    }
}

TEST_F(SharedBookTest, SaveViewOfABookChangedMeanwhileSavesNothingUntilAskedAgain)
{
    start();
    run_tool({"dedup"});
    driver_->prompts.new_book_answers = {{"Copy", 2}, {"Copy", 2}};
    driver_->trigger("actExportView");
    EXPECT_EQ(driver_->window().status_message().toStdString(), changed_message);
    EXPECT_FALSE(file_exists(zstring(folder_->library() + "/Copy_2")));

    driver_->trigger("actExportView");
    EXPECT_EQ(driver_->window().status_message(), "New book saved into library.");
    BookDatabase copy;
    File file{zstring(folder_->library() + "/Copy_2")};
    ASSERT_TRUE(copy.Load(file));
    EXPECT_EQ(copy.record_count(), 4u);
}

TEST_F(SharedBookTest, WhileIdleTheWindowNoticesTheChangeAndKeepsTheRecipeShown)
{
    start();
    driver_->click_title(5);
    QSignalSpy changed(&driver_->book(), &OpenBook::changedOnDisk);
    run_tool({"delete", "0"});
    ASSERT_TRUE(changed.wait(10000));
    EXPECT_EQ(driver_->titles().join(","), "B,A,C,B,D");
    EXPECT_EQ(selected_title(), "D");
    EXPECT_EQ(driver_->page(), "<HTML><BODY><b>D</b>d</BODY></HTML>");
    EXPECT_EQ(driver_->window().status_message().toStdString(), changed_message);
}

TEST_F(SharedBookTest, ABookRemovedByAnotherProgramIsSaidToBeRemoved)
{
    start();
    folder_->add_book("Other", 2, {{"X", "x"}}, {""});
    driver_->click_title(5);
    QSignalSpy changed(&driver_->book(), &OpenBook::changedOnDisk);
    ASSERT_TRUE(QFile::remove(QString::fromStdString(book_path())));
    ASSERT_TRUE(changed.wait(10000));
    EXPECT_TRUE(driver_->titles().isEmpty());
    EXPECT_EQ(driver_->window().status_message(), "The book was removed by another program.");
}

TEST_F(SharedBookTest, WhileAnotherProgramWritesTheWindowChangesNothingAndSaysSo)
{
    start();
    driver_->click_title(1);
    const std::vector<std::string> before = on_disk();
    const WriteLock other(zstring(folder_->library()));
    ASSERT_TRUE(other.held());
    driver_->trigger("actBookPageFavorite");
    EXPECT_EQ(driver_->window().status_message(), "Another program is changing the library; nothing was changed.");
    EXPECT_EQ(on_disk(), before);
    EXPECT_FALSE(driver_->book().shows_favorite(1));
}

// Undo is a change like the others: it waits for no other writer, and never
// puts back a book that another program changed since.
TEST_F(SharedBookTest, UndoGoesThroughTheWriteLockAndTheChangeCheck)
{
    start();
    driver_->click_title(1);
    driver_->trigger("actDELETE_Record");
    const std::vector<std::string> deleted = on_disk();
    ASSERT_EQ(deleted.size(), 5u);
    const QAction* undo = driver_->window().findChild<QAction*>("actUndo");
    ASSERT_TRUE(undo->isEnabled());
    {
        const WriteLock other(zstring(folder_->library()));
        ASSERT_TRUE(other.held());
        driver_->trigger("actUndo");
        EXPECT_EQ(driver_->window().status_message(), "Another program is changing the library; nothing was changed.");
        EXPECT_EQ(on_disk(), deleted);
        EXPECT_TRUE(undo->isEnabled()) << "it can be asked again";
    }
    run_tool({"delete", "0"});
    const std::vector<std::string> after_tool = on_disk();
    driver_->trigger("actUndo");
    EXPECT_EQ(driver_->window().status_message().toStdString(), changed_message);
    EXPECT_EQ(on_disk(), after_tool) << "the tool's change stays";
    EXPECT_FALSE(undo->isEnabled()) << "the book read again has nothing to undo";
}
