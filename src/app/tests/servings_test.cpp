// The servings above a recipe's page: scaling its amounts at once, saying
// so, starting afresh on another recipe, and printing what is shown.
#include "AppTestSupport.h"

#include "CookbookRequest.h"
#include "RecipeMarkup.h"
#include "RecipePanel.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <cstdio>
#include <functional>
#include <sstream>

namespace {

// As an import writes a structured recipe: its page and its fields.
const TestRecord crumble{"CRUMBLE",
                         "<P><B>Yield:</B> 4</P><P><B>Ingredients</B><BR>1 1/2 c flour<BR>salt</P>"
                         "<P><B>Directions</B></P><P>Bake.</P>",
                         {{"YIELD", "4"},
                          {"INGREDIENTS", "1 1/2\tc\tflour\n\t\tsalt"},
                          {"DIRECTIONS", "\tBake."}}};
// As the bold-title page converter writes a recipe.
const TestRecord leek_soup{"LEEK SOUP", "<P>Serves: 2<BR><BR>Ingredients:<BR>3 leeks<BR><BR>Method:<BR>Sweat.</P>"};
// A page with no ingredient list and no yield field, used to check that the servings bar stays
// hidden over such a page.
const TestRecord toast{"TOAST", "<P>Toast the bread.</P>"};

// Each test starts with a fresh program folder whose book "Kitchen" is open in the window, so
// servings set in one test never reach another.
class ServingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tests pick recipes by row: 0 is the crumble, 1 the leek soup and 2 the toast.
        folder_.add_book("Kitchen", 1, {crumble, leek_soup, toast});
        driver_ = std::make_unique<WindowDriver>(folder_);
        // A fatal failure in SetUp stops Google Test from running the test body, so no test goes
        // on without the book open.
        ASSERT_TRUE(driver_->click_book("Kitchen"));
    }

    // Widgets are found by object name; findChild returns null for a name that is not there, and
    // the test then fails when it uses that pointer.
    QWidget* bar() const { return driver_->window().findChild<QWidget*>("ServingsBar"); }
    QLineEdit* field() const { return driver_->window().findChild<QLineEdit*>("ebServings"); }
    void click(const char* button)
    {
        QTest::mouseClick(driver_->window().findChild<QToolButton*>(button), Qt::LeftButton);
    }
    // Selecting all first makes the typed text replace the current servings rather than add to
    // them, and Return sends the value in.
    void type_servings(const char* text)
    {
        field()->selectAll();
        QTest::keyClicks(field(), text);
        QTest::keyClick(field(), Qt::Key_Return);
    }
    // The styled page is the markup the panel shows, so a scaled amount appears there as a span
    // with the class amount.
    std::string styled() const { return driver_->window().findChild<RecipePanel*>()->styled_page().str(); }
    // The print driver's last request, its file removed.
    std::string printed()
    {
        // With no run, the expectation fails and an empty string is returned, so the callers'
        // substring checks fail instead of calling back() on an empty list.
        EXPECT_FALSE(driver_->printer.runs.empty());
        if (driver_->printer.runs.empty())
            return std::string();
        const std::string& run = driver_->printer.runs.back();
        // Each run is taken to hold a command, a space, then the file that was printed; that file
        // is deleted so that repeated prints leave nothing behind.
        std::remove(run.substr(run.find(' ') + 1).c_str());
        return driver_->printer.requests.back();
    }

    ProgramFolder folder_;
    std::unique_ptr<WindowDriver> driver_;
};

bool holds(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

}  // namespace

// Flow: the bar shows only over a recipe with amounts, starting from the crumble's yield field (4)
// or from the "Serves: 2" line of the leek soup page.
TEST_F(ServingsTest, ShownOnlyAboveARecipeWithAmounts)
{
    EXPECT_FALSE(bar()->isVisible()) << "not on the start page";
    driver_->click_title(2);
    EXPECT_FALSE(bar()->isVisible()) << "a page without an ingredient list";
    driver_->click_title(0);
    EXPECT_TRUE(bar()->isVisible());
    EXPECT_EQ(field()->text(), "4");
    driver_->click_title(1);
    EXPECT_TRUE(bar()->isVisible()) << "a bold-title page with an Ingredients heading";
    EXPECT_EQ(field()->text(), "2");
    driver_->trigger("actSearchNone");
    EXPECT_FALSE(bar()->isVisible()) << "a new listing shows the start page";
}

// Every case starts from the crumble's yield of 4 with 1 1/2 c flour; for example, 6 servings
// gives 3/2 × 6/4 = 9/4, shown as 2 1/4.
TEST_F(ServingsTest, AmountsChangeAtOnceAndTheScaleIsSaid)
{
    driver_->click_title(0);
    struct Case {
        const char* what;
        std::function<void()> act;
        const char* servings;
        // One and a half servings gives 3/2 × 3/8 = 9/16. Five servings gives 15/8, shown as 1
        // 7/8. Two servings gives 3/4.
        const char* flour;  // the amount shown
    };
    const Case cases[] = {
        {"typed", [this] { type_servings("6"); }, "6", "2 1/4"},
        {"typed as a mixed number", [this] { type_servings("1 1/2"); }, "1 1/2", "9/16"},
        {"+", [this] { click("btnMoreServings"); }, "5", "1 7/8"},
        {"-", [this] { click("btnFewerServings"); }, "3", "1 1/8"},
        {"x2", [this] { click("btnDoubleRecipe"); }, "8", "3"},
        {"x1/2", [this] { click("btnHalfRecipe"); }, "2", "3/4"},
        {"Up in the field", [this] { QTest::keyClick(field(), Qt::Key_Up); }, "5", "1 7/8"},
        {"Down in the field", [this] { QTest::keyClick(field(), Qt::Key_Down); }, "3", "1 1/8"},
        {"not a number", [this] { type_servings("lots"); }, "4", "1 1/2"},
    };
    // btnWholeRecipe puts the servings back to the yield of 4 before each case, so no case builds
    // on the one before.
    for (const Case& c : cases) {
        click("btnWholeRecipe");
        c.act();
        EXPECT_EQ(field()->text().toStdString(), c.servings) << c.what;
        const std::string shown = std::string("<span class=\"amount\">") + c.flour + "</span> c flour";
        EXPECT_TRUE(holds(styled(), shown)) << c.what << "\n" << styled();
        EXPECT_TRUE(holds(styled(), "<li>salt</li>")) << c.what << ": no amount, no change";
        // The "scaled for" note must appear exactly when the amount differs from the unscaled 1
        // 1/2, so the rejected text "lots" leaves neither a note nor a change.
        EXPECT_EQ(holds(styled(), std::string("scaled for ") + c.servings + ", from 4"), c.flour != std::string("1 1/2"))
            << c.what;
    }
}

// Doubling the crumble does not carry over to the leek soup. Tripling the soup's 2 servings gives
// 6, and its 3 leeks become 9. Going back to the crumble starts again at 4, not at the 8 it was
// doubled to.
TEST_F(ServingsTest, AnotherRecipeStartsAtItsOwnYieldAndTheShownOneKeepsItsServings)
{
    driver_->click_title(0);
    click("btnDoubleRecipe");
    driver_->click_title(1);
    EXPECT_EQ(field()->text(), "2");
    EXPECT_FALSE(holds(styled(), "scaled"));
    click("btnTripleRecipe");
    EXPECT_TRUE(holds(styled(), "<p class=\"scale\">scaled for 6, from 2</p>"));
    EXPECT_TRUE(holds(styled(), "<span class=\"amount\">9</span> leeks"));
    driver_->trigger("actBookPageFavorite");
    EXPECT_EQ(field()->text(), "6") << "the same recipe, shown again";
    driver_->click_title(0);
    EXPECT_EQ(field()->text(), "4");
}

// The leek soup is doubled from 2 to 4 servings, so its 3 leeks become 6. The print request, the
// preview, the exported page and the print view must all show 6 leeks.
TEST_F(ServingsTest, PrintingTheBrowserAndPrintViewTakeTheAmountsShown)
{
    driver_->click_title(1);
    click("btnDoubleRecipe");
    QTest::keyClick(&driver_->window(), Qt::Key_P, Qt::ControlModifier);
    const std::string request = printed();
    EXPECT_TRUE(holds(request, "\nscaled for 4, from 2\n")) << request;
    EXPECT_TRUE(holds(request, "\n6 leeks\n")) << request;
    driver_->trigger("actPrintPreview");
    ASSERT_EQ(driver_->prompts.previews.size(), 1u);
    EXPECT_TRUE(driver_->prompts.previews[0].contains("6 leeks")) << "the preview shows what is printed";

    driver_->trigger("actBrowseMailOrPrint");
    ASSERT_FALSE(driver_->shell.files.empty());
    const std::string exported = read_text(driver_->shell.files.back());
    EXPECT_TRUE(holds(exported, "<P><I>scaled for 4, from 2</I></P><P>Serves: 2<BR><BR>Ingredients:<BR>6 leeks"))
        << exported;
    EXPECT_EQ(driver_->page(), "<HTML><BODY><b>LEEK SOUP</b><P><I>scaled for 4, from 2</I></P><P>Serves: 2<BR><BR>"
                               "Ingredients:<BR>6 leeks<BR><BR>Method:<BR>Sweat.</P></BODY></HTML>");

    driver_->trigger("actPrintView");
    // The first name-tagged record must mark a cookbook request, and the records after it are read
    // from the same stream; the count of 3 is the whole book.
    std::istringstream cookbook_request(printed());
    NameTaggedRecord first;
    first.read(cookbook_request);
    CookbookRequest cookbook;
    ASSERT_TRUE(is_cookbook_request(first) && cookbook.read(first, cookbook_request));
    ASSERT_EQ(cookbook.count(), 3u);
    // The pages the driver sets.
    const auto page = [&cookbook](std::size_t i) { return std::string(RecipeMarkup(cookbook.record(i), cookbook.scale(i)).html()); };
    EXPECT_TRUE(holds(page(1), "scaled for 4, from 2")) << page(1);
    EXPECT_TRUE(holds(page(1), "6</span> leeks")) << "the shown recipe as shown: " << page(1);
    EXPECT_TRUE(holds(page(0), "1 1/2</span> c flour")) << "the others as the book keeps them: " << page(0);

    // After returning to the whole recipe, Ctrl+P must print a request with no "scaled" note.
    click("btnWholeRecipe");
    QTest::keyClick(&driver_->window(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_FALSE(holds(printed(), "scaled")) << "unscaled, the page prints as it always did";
}
