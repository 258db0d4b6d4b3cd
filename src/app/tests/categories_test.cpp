// The categories of the open book: the drop-down by the title list, the
// listing of one category, and the way back.
#include "AppTestSupport.h"

#include "BookChange.h"
#include "Maintenance.h"
#include "SearchField.h"
#include "WidgetLook.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QSignalSpy>
#include <QTest>

#include <functional>

namespace {

class CategoriesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Categories come from the CATEGORIES, CUISINE and KEYWORDS fields, with CATEGORIES split
        // at its newline; Plain toast has none. The second book, Plain, has no such fields at all.
        folder_.add_book("Kitchen", 1,
                         {{"Leek soup", "<p>leeks</p>", {{"CATEGORIES", "Soups\nVegetarian"}}},
                          {"Beef stew", "<p>beef</p>", {{"CUISINE", "Soups"}, {"KEYWORDS", "winter"}}},
                          {"Plain toast", "<p>bread</p>"},
                          {"Trifle", "<p>cream</p>", {{"CATEGORIES", "Desserts"}}}});
        folder_.add_book("Plain", 2, {{"Porridge", "<p>oats</p>"}});
        driver_ = std::make_unique<WindowDriver>(folder_);
        ASSERT_TRUE(driver_->click_book("Kitchen"));
    }

    QComboBox* categories() const { return driver_->window().findChild<QComboBox*>("cbCategory"); }
    QStringList entries() const
    {
        QStringList texts;
        for (int row = 0; row < categories()->count(); ++row)
            texts << categories()->itemText(row);
        return texts;
    }
    // Sets the row and then emits activated itself, because Qt emits activated only for a user's
    // choice and not for setCurrentIndex; an entry that is not found fails the test.
    void choose(const QString& text)
    {
        const int row = categories()->findText(text);
        ASSERT_GE(row, 0) << text.toStdString();
        categories()->setCurrentIndex(row);
        emit categories()->activated(row);
    }

    // Deletes a record of the open book as another program does, and waits
    // until the window has read the book again.
    void delete_elsewhere(unsigned position)
    {
        // The spy is made before the change, so the window's reading of the book cannot be missed;
        // the inner scope ends this second copy of the book before the wait, which gives up after
        // ten seconds.
        QSignalSpy read_again(&driver_->book(), &OpenBook::changedOnDisk);
        {
            BookDatabase book;
            File file{zstring(folder_.library() + "/Kitchen_1")};
            ASSERT_TRUE(book.Load(file));
            // BookChange must report ready before the record is deleted and saved.
            const BookChange change(book);
            ASSERT_EQ(change.state(), BookChange::State::ready);
            zstring title;
            zstring message;
            ASSERT_TRUE(DeleteRecordAndSave(book, position, title, message)) << message.str();
        }
        ASSERT_TRUE(read_again.wait(10000));
    }

    ProgramFolder folder_;
    std::unique_ptr<WindowDriver> driver_;
};

}  // namespace

TEST_F(CategoriesTest, ListsEachCategoryWithItsCount)
{
    EXPECT_TRUE(categories()->isVisible());
    // Soups counts 2 because Leek soup lists it under CATEGORIES and Beef stew under CUISINE, and
    // winter comes from KEYWORDS; All comes first, then the categories sorted.
    EXPECT_EQ(entries(), QStringList({"All", "Desserts (1)", "Soups (2)", "Vegetarian (1)", "winter (1)"}));
    EXPECT_EQ(categories()->currentText(), "All");
}

TEST_F(CategoriesTest, AChosenCategoryIsListedAsTheFavouritesAreAndChosenAgainGoesBack)
{
    choose("Soups (2)");
    // The titles keep the book's order, and the status bar gives the category's name without its
    // count.
    EXPECT_EQ(driver_->titles(), QStringList({"Leek soup", "Beef stew"}));
    EXPECT_EQ(driver_->window().status_mode(), "   CATEGORY");
    EXPECT_EQ(driver_->window().status_message(), "  Viewing 2 items in Soups.");
    EXPECT_EQ(driver_->title_colour(), look::peach);
    EXPECT_EQ(driver_->page().rfind("<HTML><BODY><CENTER>", 0), 0u) << "the start page, as for every listing";

    struct Back {
        const char* what;
        std::function<void()> go;
    };
    const Back ways_back[] = {
        {"the same category again", [this] { choose("Soups (2)"); }},
        {"All", [this] { choose("All"); }},
        {"the All button", [this] { driver_->trigger("actSearchNone"); }},
    };
    // Each round starts from the whole book, chooses Soups, then leaves it one way; every way must
    // list all 4 titles again, in ALL mode, with the drop-down back on All.
    for (const Back& back : ways_back) {
        driver_->trigger("actSearchNone");
        choose("Soups (2)");
        back.go();
        EXPECT_EQ(driver_->titles().size(), 4) << back.what;
        EXPECT_EQ(driver_->window().status_mode(), "   ALL") << back.what;
        EXPECT_EQ(categories()->currentText(), "All") << back.what;
    }

    choose("Desserts (1)");
    // Showing the favourites is another listing, so the drop-down falls back to All.
    driver_->trigger("actBookShowAllFavorites");
    EXPECT_EQ(categories()->currentText(), "All") << "another view lists no category";
}

TEST_F(CategoriesTest, TypingNarrowsTheCategoryAndEscapeReturnsToIt)
{
    choose("Soups (2)");
    // "b" is in the beef and the bread, but only the beef is a soup.
    ASSERT_TRUE(driver_->type_search("b"));
    EXPECT_EQ(driver_->titles(), QStringList({"Beef stew"}));
    // Escape ends the search but keeps the category: the two soups come back with the category's
    // status text and entry.
    QTest::keyClick(driver_->search_field(), Qt::Key_Escape);
    EXPECT_EQ(driver_->titles(), QStringList({"Leek soup", "Beef stew"}));
    EXPECT_EQ(driver_->window().status_message(), "  Viewing 2 items in Soups.");
    EXPECT_EQ(categories()->currentText(), "Soups (2)");
}

TEST_F(CategoriesTest, TheKeyOpensTheListAndABookWithoutCategoriesShowsNone)
{
    // Ctrl+K opens the drop-down's list and leaves the keyboard focus on the drop-down once the
    // list is closed.
    QTest::keyClick(&driver_->window(), Qt::Key_K, Qt::ControlModifier);
    EXPECT_TRUE(categories()->view()->isVisible());
    categories()->hidePopup();
    EXPECT_EQ(driver_->window().focusWidget(), categories()) << "the keys choose in it";

    ASSERT_TRUE(driver_->click_book("Plain"));
    EXPECT_FALSE(categories()->isVisible()) << "nothing changes for a book without categories";
    // In Plain the same key opens nothing and says why in the status bar instead.
    QTest::keyClick(&driver_->window(), Qt::Key_K, Qt::ControlModifier);
    EXPECT_FALSE(categories()->view()->isVisible());
    EXPECT_EQ(driver_->window().status_message(), "This book has no categories.");
}

TEST_F(CategoriesTest, ABookAnotherProgramChangedIsListedAgainInTheCategoryChosen)
{
    choose("Soups (2)");
    // Position 1 is Beef stew, so Soups keeps only Leek soup, and its count drops to 1.
    delete_elsewhere(1);
    EXPECT_EQ(categories()->currentText(), "Soups (1)");
    EXPECT_EQ(driver_->titles(), QStringList({"Leek soup"}));

    // Once the category is gone, the whole book is listed.
    delete_elsewhere(0);
    // Position 0 is now Leek soup, the last soup; with Soups gone, the drop-down returns to All
    // and the two remaining records are listed.
    EXPECT_EQ(categories()->currentText(), "All");
    EXPECT_EQ(driver_->titles(), QStringList({"Plain toast", "Trifle"}));
    EXPECT_EQ(driver_->window().status_mode(), "   ALL");
}
