// Favorite!, Yuk!, the Best view and the favourites file.
#include "AppTestSupport.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QListView>
#include <QTest>

#include <iterator>
#include <vector>

namespace {

class FavouritesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each test starts from the book "Marks", whose four recipes carry the marks "1", "0", "2"
        // and none, in that order; the copy kept in book_ gives saved_mark the book's file name to
        // read the side file again.
        book_ = folder_.add_book("Marks", 1,
                                 {{"Liked", "<p>1</p>"},
                                  {"Rejected", "<p>0</p>"},
                                  {"Odd mark", "<p>2</p>"},
                                  {"Unmarked", "<p>-</p>"}},
                                 {"1", "0", "2", ""});
        driver_ = std::make_unique<WindowDriver>(folder_);
        // An ASSERT in SetUp ends the test when the book's row cannot be opened, so no test body
        // runs against an empty window.
        ASSERT_TRUE(driver_->click_book("Marks"));
    }

    // Clicks the Best tool button, which relists the titles as the Best view; a mark made since
    // the last listing shows only after this.
    void best() { QTest::mouseClick(driver_->window().findChild<QWidget*>("spbtnBest"), Qt::LeftButton); }
    bool favourite_shown() const { return driver_->window().findChild<QLabel*>("icFavorite")->isVisible(); }
    // Reads the mark the open window holds in memory, not what is on disk; "(none)" comes back
    // when the record has no mark key, as for recipe 3 before it is marked.
    std::string mark(unsigned index)
    {
        zstring value("(none)");
        driver_->book().book().record_marks()[index].get(favorite_mark_key, value);
        return value.str();
    }
    // The marks as a fresh load of the book reads them from its side file.
    std::string saved_mark(unsigned index)
    {
        // A fresh copy of the book as it was added reads the favourites side file alone, so a mark
        // seen here was written to disk, not just held by the window.
        BookDatabase reread = book_;
        reread.ReadFavorites();
        zstring value("(none)");
        // An index past the marks read from the file also gives "(none)", so a side file that is
        // missing or short does not index out of range.
        if (index < reread.record_marks().count())
            reread.record_marks()[index].get(favorite_mark_key, value);
        return value.str();
    }

    ProgramFolder folder_;
    BookDatabase book_;
    std::unique_ptr<WindowDriver> driver_;
};

// Marks "1" and "2" are both listed and "0" and the unmarked recipe are not; of the two listed,
// only "Liked" (mark "1") shows the favourite picture.
TEST_F(FavouritesTest, BestListsEveryMarkButZeroAndThePictureOnlyForOne)
{
    best();
    EXPECT_EQ(driver_->titles(), QStringList({"Liked", "Odd mark"}));
    EXPECT_EQ(driver_->window().status_mode(), "   BEST");
    EXPECT_EQ(driver_->window().status_message(), "  Viewing 2 items.");
    EXPECT_EQ(driver_->title_list()->palette().color(QPalette::Base), QColor(0, 255, 0));

    driver_->click_title(0);
    EXPECT_TRUE(favourite_shown());
    driver_->click_title(1);
    EXPECT_FALSE(favourite_shown());
}

// A second Favorite! on a recipe already marked "1" leaves the saved mark at "1"; Yuk! on "Liked"
// saves "0" at once, yet the list keeps "Liked" until Best is pressed again.
TEST_F(FavouritesTest, MarkingSavesAtOnceAndDoesNotRelist)
{
    driver_->click_title(3);
    EXPECT_FALSE(favourite_shown());
    driver_->trigger("actBookPageFavorite");
    EXPECT_TRUE(favourite_shown());
    EXPECT_EQ(mark(3), "1");
    EXPECT_EQ(saved_mark(3), "1");
    EXPECT_EQ(driver_->window().status_message(), "\"Unmarked\" marked as a favorite.");
    driver_->trigger("actBookPageFavorite");
    EXPECT_EQ(saved_mark(3), "1");

    best();
    EXPECT_EQ(driver_->titles(), QStringList({"Liked", "Odd mark", "Unmarked"}));
    driver_->click_title(0);
    driver_->trigger("actBookPageNotFavorite");
    EXPECT_FALSE(favourite_shown());
    EXPECT_EQ(saved_mark(0), "0");
    EXPECT_EQ(driver_->window().status_message(), "\"Liked\" marked Yuk!, not a favorite.");
    EXPECT_EQ(driver_->titles(), QStringList({"Liked", "Odd mark", "Unmarked"})) << "marking does not relist";
    best();
    EXPECT_EQ(driver_->titles(), QStringList({"Odd mark", "Unmarked"}));
}

// Commands that act on the shown recipe cannot be chosen while none is
// shown: on the start page, their keys do nothing.
TEST_F(FavouritesTest, CommandsOnTheRecipeAreThereOnlyWhileOneIsShown)
{
    // The six actions that act on the shown recipe; both enabled() and the expected vectors follow
    // this array's order.
    const char* const commands[] = {"actBookPageFavorite", "actBookPageNotFavorite", "actBookPagePrint",
                                    "actPagePrint", "actPrintPreview", "actDELETE_Record"};
    auto enabled = [&] {
        std::vector<bool> states;
        for (const char* name : commands)
            states.push_back(driver_->window().findChild<QAction*>(name)->isEnabled());
        return states;
    };
    // Both vectors are sized from the array, so a command added to it keeps the comparison lined
    // up.
    const std::vector<bool> none(std::size(commands), false);
    const std::vector<bool> all(std::size(commands), true);
    EXPECT_EQ(enabled(), none);
    const std::string start = driver_->page();
    // Ctrl+D (Favorite!) and Ctrl+P (print) on the start page must change neither the page, the
    // side file nor the printer's runs.
    QTest::keyClick(&driver_->window(), Qt::Key_D, Qt::ControlModifier);
    QTest::keyClick(&driver_->window(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(driver_->page(), start);
    // "(none)" shows that nothing was written for recipe 3, not even the mark that Ctrl+D would
    // have set.
    EXPECT_EQ(saved_mark(3), "(none)");
    EXPECT_TRUE(driver_->printer.runs.empty());

    driver_->click_title(3);
    EXPECT_EQ(enabled(), all);
    QTest::keyClick(&driver_->window(), Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(saved_mark(3), "1") << "Ctrl+D: Favorite!";
    QTest::keyClick(&driver_->window(), Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(saved_mark(3), "0") << "Ctrl+Shift+D: Yuk!";
    // Another listing shows the start page again.
    best();
    EXPECT_EQ(enabled(), none);
}

TEST_F(FavouritesTest, UnwritableFavouritesFileIsSaidAndTheMarkStays)
{
    // The side file is the book's file name plus ".best"; a folder put in its place makes every
    // later write of the favourites fail.
    const QString side_file = QString::fromStdString(book_.file_name().str() + ".best");
    ASSERT_TRUE(QFile::remove(side_file));
    ASSERT_TRUE(QDir().mkdir(side_file));
    driver_->click_title(3);
    // The window sees the favourites file changed and reads the book again
    // first; the next mark meets the folder.
    driver_->trigger("actBookPageFavorite");
    // The first Favorite! only finds the side file changed and reads the book again, so the mark
    // is not yet set.
    EXPECT_EQ(driver_->window().status_message(), "The book was changed by another program and has been read again.");
    EXPECT_EQ(mark(3), "(none)");
    driver_->trigger("actBookPageFavorite");
    // The second attempt reaches the write, which fails; the mark is still set in memory and the
    // picture shows.
    EXPECT_EQ(driver_->window().status_message(), "Error: Favorites could not be saved.");
    EXPECT_EQ(mark(3), "1");
    EXPECT_TRUE(favourite_shown());
}

}  // namespace
