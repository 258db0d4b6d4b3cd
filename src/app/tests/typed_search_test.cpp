// The search field: searching as the user types, in the background, with
// the newest keystroke's result listed; Return and Escape; the counts
// beside the words.
#include "AppTestSupport.h"
#include "SearchField.h"
#include "TypedSearch.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QListView>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>

#include <functional>

namespace {

// These are the same opening and closing tags that HighlightWord puts around every marked word.
const std::string open_mark = "<b><FONT COLOR=\"#0000ff\">";
const std::string close_mark = "</FONT></b>";

class TypedSearchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Judged by the favourites case below, the "1" entries make Pie crust and Tea the
        // favourites of Bakes.
        folder_.add_book("Bakes", 1,
                         {{"Pie crust", "<p>Butter, flour</p>"},
                          {"Salted bread", "<p>Salt and salt</p>"},
                          {"Apple pie", "<p>Apples, butter</p>"},
                          {"Tea", "<p>Hot water</p>"}},
                         {"1", "", "", "1"});
        folder_.add_book("Drinks", 2, {{"Salty dog", "<p>salt rim</p>"}});
        driver_ = std::make_unique<WindowDriver>(folder_);
        ASSERT_TRUE(driver_->click_book("Bakes"));
    }

    void add_word(const std::string& word)
    {
        // The word is queued as the answer to the input prompt that the add action opens.
        driver_->prompts.input_answers = {word};
        driver_->trigger("actSearchStringAddSearch");
    }
    QStringList words() const { return driver_->search_words(); }
    QColor title_colour() const { return driver_->title_colour(); }
    TypedSearch* typed() const { return driver_->window().findChild<TypedSearch*>(); }
    // The newest result of a listing search among those the book told.
    static std::shared_ptr<const BackgroundSearch::Result> last_listing(const QSignalSpy& searched)
    {
        // Walks backwards from the newest signal and returns the first result whose request is a
        // listing, or nullptr when there is none.
        for (auto signal = searched.rbegin(); signal != searched.rend(); ++signal) {
            auto result = signal->at(0).value<std::shared_ptr<const BackgroundSearch::Result>>();
            if (result->request.listing)
                return result;
        }
        return nullptr;
    }

    ProgramFolder folder_;
    std::unique_ptr<WindowDriver> driver_;
};

TEST_F(TypedSearchTest, CtrlFPutsTheCursorInTheFieldThatSaysWhatItDoes)
{
    SearchField* field = driver_->search_field();
    EXPECT_FALSE(field->hint().isEmpty());
    QTest::keyClick(&driver_->window(), Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), field);
}

TEST_F(TypedSearchTest, EachKeystrokeSearchesAndOnlyTheNewestIsListed)
{
    QSignalSpy listed(typed(), &TypedSearch::listed);
    // type_search returns true once the typing is done, and the spy still holds just one listed
    // signal.
    ASSERT_TRUE(driver_->type_search("butter"));
    // One search runs at a time, so the older keystrokes' outcomes came
    // first: they were stopped or dropped.
    EXPECT_EQ(listed.count(), 1);
    // Letter case counts by default: "Butter" is not "butter".
    EXPECT_EQ(driver_->titles(), QStringList({"Apple pie"}));
    EXPECT_EQ(driver_->window().status_mode(), "   SEARCH");
    EXPECT_EQ(driver_->window().status_message(), "  Viewing 1 items.");
    // A typed search shows the titles in yellow.
    EXPECT_EQ(title_colour(), QColor(255, 255, 0));
    EXPECT_TRUE(words().isEmpty()) << "typing adds no word";
}

TEST_F(TypedSearchTest, TypingNarrowsWhatIsListedToEveryTypedWordAndEscapeGoesBack)
{
    // Each case lists the book one way, types words, and then expects Escape to bring back the
    // listing, mode, message and colour captured before the typing.
    struct Case {
        const char* listing;
        std::function<void()> list;
        QStringList listed;
        const char* mode;
        const char* typed;
        QStringList narrowed;
    };
    const Case cases[] = {
        {"all", [&] { driver_->trigger("actSearchNone"); },
         {"Pie crust", "Salted bread", "Apple pie", "Tea"}, "   ALL", "Apple  butter", {"Apple pie"}},
        {"favourites", [&] { driver_->trigger("actBookShowAllFavorites"); },
         {"Pie crust", "Tea"}, "   BEST", "ie", {"Pie crust"}},
        {"a search of the listed words, any of them",
         [&] {
             // With any word allowed to match, Salt finds Salted bread and butter finds Apple pie.
             add_word("Salt");
             add_word("butter");
             driver_->trigger("actBookSearch");
         },
         {"Salted bread", "Apple pie"}, "   SEARCH", "ie", {"Apple pie"}},
    };
    for (const Case& c : cases) {
        c.list();
        ASSERT_EQ(driver_->titles(), c.listed) << c.listing;
        const QColor colour = title_colour();
        const QString message = driver_->window().status_message();
        ASSERT_TRUE(driver_->type_search(c.typed)) << c.listing;
        EXPECT_EQ(driver_->titles(), c.narrowed) << c.listing;
        EXPECT_EQ(driver_->window().status_mode(), "   SEARCH") << c.listing;

        QTest::keyClick(driver_->search_field(), Qt::Key_Escape);
        EXPECT_TRUE(driver_->search_field()->text().isEmpty()) << c.listing;
        EXPECT_EQ(driver_->titles(), c.listed) << c.listing;
        EXPECT_EQ(driver_->window().status_mode(), c.mode) << c.listing;
        EXPECT_EQ(driver_->window().status_message(), message) << c.listing;
        EXPECT_EQ(title_colour(), colour) << c.listing;
    }
    // Escape in the title list goes back too; the recipe read stays on show.
    driver_->trigger("actSearchNone");
    ASSERT_TRUE(driver_->type_search("crust"));
    driver_->click_title(0);
    // Escape in the title list ends the typed search while the recipe that was clicked stays on
    // the page.
    QTest::keyClick(driver_->title_list(), Qt::Key_Escape);
    EXPECT_EQ(driver_->titles().size(), 4);
    EXPECT_TRUE(driver_->search_field()->text().isEmpty());
    EXPECT_EQ(driver_->page(), "<HTML><BODY><b>Pie crust</b><p>Butter, flour</p></BODY></HTML>");
}

TEST_F(TypedSearchTest, OnlyTheNewestTypedSearchOfTheRecordsAsTheyAreIsShown)
{
    QSignalSpy searched(&driver_->book(), &OpenBook::searched);
    ASSERT_TRUE(driver_->type_search("p"));
    ASSERT_EQ(driver_->titles().size(), 4) << "every page holds a <p>";
    // The result for "p" is kept so that it can be sent again later.
    const auto older = last_listing(searched);
    ASSERT_TRUE(driver_->type_search("ie"));
    const auto newest = last_listing(searched);
    ASSERT_EQ(driver_->titles(), QStringList({"Apple pie"}));

    // An outcome that comes late is left out: an older keystroke's...
    emit driver_->book().searched(older);
    EXPECT_EQ(driver_->titles(), QStringList({"Apple pie"}));
    // ...or the newest once the typing is over.
    QTest::keyClick(driver_->search_field(), Qt::Key_Escape);
    // After Escape the typing is over, so even the newest result is ignored and all four rows
    // stay.
    emit driver_->book().searched(newest);
    EXPECT_EQ(driver_->titles().size(), 4);
    EXPECT_EQ(driver_->window().status_mode(), "   ALL");

    // Counts of records that changed since are no counts.
    add_word("butter");
    EXPECT_EQ(driver_->word_counts(true), std::vector<int>{1});
    searched.clear();
    add_word("flour");
    ASSERT_EQ(driver_->word_counts(true), (std::vector<int>{1, 1}));
    // This is the count result for Bakes. It arrives again after Drinks is opened and must not
    // replace Drinks' zeros.
    const auto counts = searched.last().at(0).value<std::shared_ptr<const BackgroundSearch::Result>>();
    ASSERT_TRUE(driver_->click_book("Drinks"));
    ASSERT_EQ(driver_->word_counts(true), (std::vector<int>{0, 0}));
    emit driver_->book().searched(counts);
    EXPECT_EQ(driver_->word_counts(), (std::vector<int>{0, 0}));
}

TEST_F(TypedSearchTest, TypedMarksShowWhileTheTypingLastsAndEscapeGoesBack)
{
    driver_->click_title(1);
    // Typing "salt" lists only Salted bread, and the record already on show is marked in both
    // letter cases.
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
    // The colour for ALL listings comes back together with the full list.
    EXPECT_EQ(title_colour(), QColor(0, 255, 255));
    // The typed word's marks went with it; none of its keystrokes left any.
    EXPECT_EQ(driver_->page(), "<HTML><BODY><b>Salted bread</b><p>Salt and salt</p></BODY></HTML>");
}

TEST_F(TypedSearchTest, ReturnAddsTheWordAndKeepsTheListing)
{
    ASSERT_TRUE(driver_->type_search("pie"));
    EXPECT_EQ(driver_->titles(), QStringList({"Apple pie"}));
    // Return moves the typed word into the word list and empties the field, and the narrowed rows
    // stay listed.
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
    // keyClicks does not wait for any result, so the book changes while searches may still be
    // running.
    QTest::keyClicks(driver_->search_field(), "salt");
    // Opened before any result was listed: the new book's titles stay.
    ASSERT_TRUE(driver_->click_book("Drinks"));
    // Any result still pending arrives here and must not replace Drinks' titles.
    QCoreApplication::processEvents();
    EXPECT_EQ(driver_->titles(), QStringList({"Salty dog"}));
    EXPECT_EQ(driver_->window().status_mode(), "   ALL");
    EXPECT_TRUE(driver_->search_field()->text().isEmpty());

    ASSERT_TRUE(driver_->type_search("rim"));
    // Choosing another listing also empties the field and ends the typed search.
    driver_->trigger("actSearchNone");
    EXPECT_TRUE(driver_->search_field()->text().isEmpty());
    EXPECT_EQ(driver_->window().status_mode(), "   ALL");
}

TEST_F(TypedSearchTest, EachWordShowsHowManyRecipesHoldIt)
{
    add_word("butter");
    add_word("Apples");
    add_word("pepper");
    // With exact case, pepper finds none and Apples and butter each find Apple pie. The counts {0,
    // 1, 1} are in the order pepper, Apples, butter.
    EXPECT_EQ(driver_->word_counts(true), (std::vector<int>{0, 1, 1}));

    // The counts follow the options and the open book.
    driver_->trigger("actMatchCase");
    // Without exact case, butter also matches Pie crust's "Butter", which gives 2.
    EXPECT_EQ(driver_->word_counts(true), (std::vector<int>{0, 1, 2}));
    ASSERT_TRUE(driver_->click_book("Drinks"));
    // Drinks holds none of the three words.
    EXPECT_EQ(driver_->word_counts(true), (std::vector<int>{0, 0, 0}));
}

}  // namespace
