// Search words: adding, removing, emptying, searching, and the marked pages.
#include "AppTestSupport.h"
#include "SearchWords.h"

#include <gtest/gtest.h>

#include <QListView>
#include <QListWidget>
#include <QTest>

namespace {

const std::string open_mark = "<b><FONT COLOR=\"#0000ff\">";
const std::string close_mark = "</FONT></b>";

// Wraps a word in the page's search marks.
std::string marked(const std::string& word)
{
    return open_mark + word + close_mark;
}

// One book of four recipes. "Salt" and "salt" share one text, "pie" and "Pie" start two titles,
// and two recipes hold "Tea", "Hot" or "water".
class SearchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_.add_book("Bakes", 1,
                         {{"Pie crust", "<p>Butter, flour</p>"},
                          {"Salted bread", "<p>Salt and salt</p>"},
                          {"Apple pie", "<p>Apples</p>"},
                          {"Tea", "<p>Hot water</p>"}});
        driver_ = std::make_unique<WindowDriver>(folder_);
        ASSERT_TRUE(driver_->click_book("Bakes"));
    }

    // Sets the one answer the prompt gives, then clicks "BitBtn1" to add a word.
    void add_word(const std::string& word)
    {
        driver_->prompts.input_answers = {word};
        QTest::mouseClick(driver_->window().findChild<QWidget*>("BitBtn1"), Qt::LeftButton);
    }
    void search() { QTest::mouseClick(driver_->window().findChild<QWidget*>("spbtnSearch"), Qt::LeftButton); }
    QStringList words() const { return driver_->search_words(); }
    QColor title_colour() const { return driver_->title_colour(); }

    ProgramFolder folder_;
    std::unique_ptr<WindowDriver> driver_;
};

TEST_F(SearchTest, ASearchAfterARecipeWasShownShowsTheStartPage)
{
    driver_->click_title(0);
    add_word("Salt");
    // From the menu: no mouse button is held when the list is refilled.
    driver_->trigger("actBookSearch");
    // The list taking the focus makes its first row current, unselected.
    QListView* list = driver_->title_list();
    // Even with a current row, the start page is shown and the favourite picture stays hidden.
    list->selectionModel()->setCurrentIndex(list->model()->index(0, 0), QItemSelectionModel::NoUpdate);
    EXPECT_EQ(driver_->titles(), QStringList({"Salted bread"}));
    EXPECT_EQ(driver_->page().rfind("<HTML><BODY><CENTER>", 0), 0u) << driver_->page();
    EXPECT_FALSE(driver_->window().findChild<QWidget*>("icFavorite")->isVisible());
}

TEST_F(SearchTest, TwoWordsListEitherAndMarkThePage)
{
    add_word("salt");
    add_word("pie");
    ASSERT_EQ(driver_->prompts.inputs.size(), 2u);
    // The prompt is asked with this caption and text and an empty starting answer.
    EXPECT_EQ(driver_->prompts.inputs[0].caption, "Search");
    EXPECT_EQ(driver_->prompts.inputs[0].prompt, "Include recipes containing:");
    EXPECT_EQ(driver_->prompts.inputs[0].initial, "");
    EXPECT_EQ(words(), QStringList({"pie", "salt"})) << "newest first";
    EXPECT_EQ(driver_->titles().size(), 4) << "adding a word does not search";

    search();
    // Titles come in book order, not word order. "Pie crust" is left out, since case must match.
    EXPECT_EQ(driver_->titles(), QStringList({"Salted bread", "Apple pie"}));
    EXPECT_EQ(driver_->window().status_mode(), "   SEARCH");
    EXPECT_EQ(driver_->window().status_message(), "  Viewing 2 items.");
    // Yellow titles go with the SEARCH mode; the ALL mode below gives cyan.
    EXPECT_EQ(title_colour(), QColor(255, 255, 0));

    driver_->click_title(0);
    // Every case of a word is marked in the text. "pie" matched only the title of "Apple pie", and
    // its bold title is left unmarked.
    EXPECT_EQ(driver_->page(),
              "<HTML><BODY><b>Salted bread</b><p>" + marked("Salt") + " and " + marked("salt") + "</p></BODY></HTML>");
    driver_->click_title(1);
    EXPECT_EQ(driver_->page(), "<HTML><BODY><b>Apple pie</b><p>Apples</p></BODY></HTML>");
}

TEST_F(SearchTest, WordsAreFoundFromTheFirstByteButNotInMarks)
{
    // "Pie" matches the first title from its first byte.
    add_word("Pie");
    search();
    EXPECT_EQ(driver_->titles(), QStringList({"Pie crust"}));

    // Only the marks hold FONT: a record is not found by its own marking.
    add_word("FONT");
    search();
    EXPECT_EQ(driver_->titles(), QStringList({"Pie crust"}));
}

TEST_F(SearchTest, RepeatedSearchMarksOnceAndSkippedRecordsLoseTheirMarks)
{
    add_word("Apples");
    search();
    // A second search does not wrap the word twice.
    search();
    driver_->click_title(0);
    const std::string marked_page = "<HTML><BODY><b>Apple pie</b><p>" + marked("Apples") + "</p></BODY></HTML>";
    EXPECT_EQ(driver_->page(), marked_page);

    // Show all keeps the marks; a search that skips the record removes them.
    driver_->trigger("actSearchNone");
    EXPECT_EQ(words(), QStringList({"Apples"}));
    EXPECT_EQ(driver_->window().status_mode(), "   ALL");
    driver_->click_title(2);
    EXPECT_EQ(driver_->page(), marked_page);
    // With "Tea" alone, the search skips "Apple pie", which loses its marks even when listed
    // again.
    driver_->trigger("actSearchStringEmpty");
    add_word("Tea");
    search();
    driver_->trigger("actSearchNone");
    driver_->click_title(2);
    EXPECT_EQ(driver_->page(), "<HTML><BODY><b>Apple pie</b><p>Apples</p></BODY></HTML>");
}

TEST_F(SearchTest, RemovingTheLastWordListsAllButKeepsTheSearchLook)
{
    add_word("Hot");
    search();
    EXPECT_EQ(driver_->window().status_message(), "  Viewing 1 items.");

    driver_->click_title(0);
    // With no word selected, remove does nothing.
    QTest::mouseClick(driver_->window().findChild<QWidget*>("BitBtn2"), Qt::LeftButton);
    EXPECT_EQ(words(), QStringList({"Hot"})) << "no word was selected";

    driver_->search_list()->setCurrentRow(0);
    // Removing the last word lists all four, yet the mode, the yellow colour and the start page
    // stay as for a search.
    QTest::mouseClick(driver_->window().findChild<QWidget*>("BitBtn2"), Qt::LeftButton);
    EXPECT_TRUE(words().isEmpty());
    EXPECT_EQ(driver_->titles().size(), 4);
    EXPECT_EQ(driver_->window().status_mode(), "   SEARCH");
    EXPECT_EQ(driver_->window().status_message(), "  Viewing 4 items.") << "the count follows the rows";
    EXPECT_EQ(title_colour(), QColor(255, 255, 0));
    EXPECT_EQ(driver_->page().rfind("<HTML><BODY><CENTER>", 0), 0u);
}

TEST_F(SearchTest, RemovingOneOfTwoWordsWaitsForTheNextSearch)
{
    add_word("Tea");
    add_word("Apples");
    search();
    driver_->search_list()->setCurrentRow(0);
    // Removing one of two words leaves the list as it was until the next search.
    driver_->trigger("actSearchStringRemove");
    EXPECT_EQ(driver_->titles(), QStringList({"Apple pie", "Tea"}));
    search();
    EXPECT_EQ(driver_->titles(), QStringList({"Tea"}));
}

TEST_F(SearchTest, EmptyListSearchesAsAllAndCancelledOrEmptyWordsAreNotAdded)
{
    driver_->prompts.input_answers = {""};
    driver_->trigger("actSearchStringAddSearch");
    // No answer is left, so the prompt counts as cancelled and adds nothing.
    driver_->trigger("actSearchStringAddSearch");  // cancelled
    EXPECT_TRUE(words().isEmpty());
    search();
    EXPECT_EQ(driver_->titles().size(), 4);
    EXPECT_EQ(driver_->window().status_mode(), "   ALL");
    EXPECT_EQ(title_colour(), QColor(0, 255, 255));

    // Blanks are a word like any other.
    add_word("  ");
    search();
    EXPECT_TRUE(driver_->titles().isEmpty());
    add_word("and s");
    search();
    EXPECT_EQ(driver_->titles(), QStringList({"Salted bread"}));
}

TEST_F(SearchTest, AllThenSearchUsesTheListBoxAgainAndWordsSurviveAnotherBook)
{
    folder_.add_book("Drinks", 2, {{"Tea punch", "<p>cold</p>"}});
    // Reloads the library list so the book added above can be opened.
    driver_->window().FillLibraryList();
    add_word("Tea");
    search();
    // "All" lists every recipe but keeps the words, so the next search uses them again.
    QTest::mouseClick(driver_->window().findChild<QWidget*>("spbtnAll"), Qt::LeftButton);
    EXPECT_EQ(words(), QStringList({"Tea"})) << "the list keeps its words";
    EXPECT_EQ(driver_->titles().size(), 4);
    search();
    EXPECT_EQ(driver_->titles(), QStringList({"Tea"}));

    // Opening another book lists all of it, and the kept word then searches it.
    ASSERT_TRUE(driver_->click_book("Drinks"));
    EXPECT_EQ(driver_->titles(), QStringList({"Tea punch"})) << "opening lists all";
    search();
    EXPECT_EQ(driver_->titles(), QStringList({"Tea punch"}));
}

}  // namespace
