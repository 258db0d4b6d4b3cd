// The search field: searching as the user types, in the background, with
// the newest keystroke's result listed; Return and Escape; the counts
// beside the words.
#include "AppTestSupport.h"
#include "SearchField.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QListView>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>

namespace {

const std::string open_mark = "<b><FONT COLOR=\"#0000ff\">";
const std::string close_mark = "</FONT></b>";

class TypedSearchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_.add_book("Bakes", 1,
                         {{"Pie crust", "<p>Butter, flour</p>"},
                          {"Salted bread", "<p>Salt and salt</p>"},
                          {"Apple pie", "<p>Apples, butter</p>"},
                          {"Tea", "<p>Hot water</p>"}});
        folder_.add_book("Drinks", 2, {{"Salty dog", "<p>salt rim</p>"}});
        driver_ = std::make_unique<WindowDriver>(folder_);
        ASSERT_TRUE(driver_->click_book("Bakes"));
    }

    void add_word(const std::string& word)
    {
        driver_->prompts.input_answers = {word};
        driver_->trigger("actSearchStringAddSearch");
    }
    QStringList words() const { return driver_->search_words(); }
    QColor title_colour() const { return driver_->title_colour(); }

    ProgramFolder folder_;
    std::unique_ptr<WindowDriver> driver_;
};

TEST_F(TypedSearchTest, CtrlFPutsTheCursorInTheFieldThatSaysWhatItDoes)
{
    SearchField* field = driver_->search_field();
    EXPECT_FALSE(field->placeholderText().isEmpty());
    QTest::keyClick(&driver_->window(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), field);
}

TEST_F(TypedSearchTest, EachKeystrokeSearchesAndOnlyTheNewestIsListed)
{
    QSignalSpy searched(&driver_->book(), &OpenBook::searched);
    ASSERT_TRUE(driver_->type_search("butter"));
    // Six keystrokes, six searches started; the five older ones were
    // stopped or dropped before they could be listed.
    int listings = 0;
    for (const QList<QVariant>& signal : searched)
        listings += signal.at(0).value<std::shared_ptr<const BackgroundSearch::Result>>()->request.listing;
    EXPECT_EQ(listings, 1);
    // Letter case counts by default: "Butter" is not "butter".
    EXPECT_EQ(driver_->titles(), QStringList({"Apple pie"}));
    EXPECT_EQ(driver_->window().status_mode(), "   SEARCH");
    EXPECT_EQ(driver_->window().status_message(), "  Viewing 1 items.");
    EXPECT_EQ(title_colour(), QColor(255, 255, 0));
    EXPECT_TRUE(words().isEmpty()) << "typing adds no word";

    // The typed text joins the listed words, any of them finding a recipe.
    add_word("Tea");
    ASSERT_TRUE(driver_->type_search("s"));  // "butters"
    EXPECT_EQ(driver_->titles(), QStringList({"Tea"}));
}

TEST_F(TypedSearchTest, TypedMarksShowWhileTheTypingLastsAndEscapeGoesBack)
{
    driver_->click_title(1);
    ASSERT_TRUE(driver_->type_search("salt"));
    EXPECT_EQ(driver_->titles(), QStringList({"Salted bread"}));
    // The shown recipe is still listed: it stays, with the word marked.
    EXPECT_EQ(driver_->page(), "<HTML><BODY><b>Salted bread</b><p>" + open_mark + "Salt" + close_mark + " and "
                                   + open_mark + "salt" + close_mark + "</p></BODY></HTML>");

    QTest::keyClick(driver_->search_field(), Qt::Key_Escape);
    EXPECT_TRUE(driver_->search_field()->text().isEmpty());
    EXPECT_EQ(driver_->titles().size(), 4);
    EXPECT_EQ(driver_->window().status_mode(), "   ALL");
    EXPECT_EQ(driver_->window().status_message(), "  Viewing 4 items.");
    EXPECT_EQ(title_colour(), QColor(0, 255, 255));
    // The typed word's marks went with it; none of its keystrokes left any.
    EXPECT_EQ(driver_->page(), "<HTML><BODY><b>Salted bread</b><p>Salt and salt</p></BODY></HTML>");
}

TEST_F(TypedSearchTest, ReturnAddsTheWordAndKeepsTheListing)
{
    ASSERT_TRUE(driver_->type_search("pie"));
    EXPECT_EQ(driver_->titles(), QStringList({"Apple pie"}));
    QTest::keyClick(driver_->search_field(), Qt::Key_Return);
    EXPECT_EQ(words(), QStringList({"pie"}));
    EXPECT_TRUE(driver_->search_field()->text().isEmpty());
    EXPECT_EQ(driver_->titles(), QStringList({"Apple pie"}));
    // Nothing typed to go back from: Escape in the empty field changes nothing.
    QTest::keyClick(driver_->search_field(), Qt::Key_Escape);
    EXPECT_EQ(driver_->titles(), QStringList({"Apple pie"}));
}

TEST_F(TypedSearchTest, AnotherListingOrBookEndsTheTyping)
{
    QTest::keyClicks(driver_->search_field(), "salt");
    // Opened before any result was listed: the new book's titles stay.
    ASSERT_TRUE(driver_->click_book("Drinks"));
    QCoreApplication::processEvents();
    EXPECT_EQ(driver_->titles(), QStringList({"Salty dog"}));
    EXPECT_EQ(driver_->window().status_mode(), "   ALL");
    EXPECT_TRUE(driver_->search_field()->text().isEmpty());

    ASSERT_TRUE(driver_->type_search("rim"));
    driver_->trigger("actSearchNone");
    EXPECT_TRUE(driver_->search_field()->text().isEmpty());
    EXPECT_EQ(driver_->window().status_mode(), "   ALL");
}

TEST_F(TypedSearchTest, EachWordShowsHowManyRecipesHoldIt)
{
    add_word("butter");
    add_word("Apples");
    add_word("pepper");
    EXPECT_EQ(driver_->word_counts(true), (std::vector<int>{0, 1, 1}));

    // The counts follow the options and the open book.
    driver_->trigger("actMatchCase");
    EXPECT_EQ(driver_->word_counts(true), (std::vector<int>{0, 1, 2}));
    ASSERT_TRUE(driver_->click_book("Drinks"));
    EXPECT_EQ(driver_->word_counts(true), (std::vector<int>{0, 0, 0}));
}

}  // namespace
