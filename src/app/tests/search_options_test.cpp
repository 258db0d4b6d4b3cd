// The search options against the described search, and accented words in
// books of either encoding.
#include "AppTestSupport.h"
#include "RecordText.h"

#include <gtest/gtest.h>

#include <QAction>

namespace {

const std::string open_mark = "<b><FONT COLOR=\"#0000ff\">";
const std::string close_mark = "</FONT></b>";

// Each test builds its own book through open, always with picture 3.
class SearchOptionsTest : public ::testing::Test {
protected:
    // The window is made only after the book is added, so it lists it.
    void open(const char* book, const std::vector<TestRecord>& records)
    {
        folder_.add_book(book, 3, records);
        driver_ = std::make_unique<WindowDriver>(folder_);
        ASSERT_TRUE(driver_->click_book(book));
    }
    // Empties the word list and adds each word through the input prompt, one answer per trigger.
    // It then runs the book search and returns the listed titles.
    QStringList search(std::initializer_list<const char*> words)
    {
        driver_->trigger("actSearchStringEmpty");
        for (const char* word : words) {
            driver_->prompts.input_answers = {word};
            driver_->trigger("actSearchStringAddSearch");
        }
        driver_->trigger("actBookSearch");
        return driver_->titles();
    }
    // Looks the action up by object name; a missing name leaves a null pointer.
    bool checked(const char* action) { return driver_->window().findChild<QAction*>(action)->isChecked(); }

    ProgramFolder folder_;
    std::unique_ptr<WindowDriver> driver_;
};

TEST_F(SearchOptionsTest, DefaultsAreTheDescribedSearchAndEachOptionWidensOrNarrowsIt)
{
    open("Herbs", {{"Basil pesto", "<p>basil, garlic</p>"},
                   {"Garlic bread", "<p>garlic, butter</p>"},
                   {"Mint tea", "<p>mint</p>"}});
    // By default case must match and any one word lists a record.
    EXPECT_TRUE(checked("actMatchCase"));
    EXPECT_FALSE(checked("actMatchAllWords"));
    EXPECT_EQ(search({"BASIL"}), QStringList());
    EXPECT_EQ(search({"garlic", "basil"}), QStringList({"Basil pesto", "Garlic bread"})) << "any word";

    // Triggering a checkable action toggles it: case is now ignored.
    driver_->trigger("actMatchCase");
    EXPECT_EQ(search({"BASIL"}), QStringList({"Basil pesto"}));
    // Only records holding every word stay listed.
    driver_->trigger("actMatchAllWords");
    EXPECT_EQ(search({"garlic", "basil"}), QStringList({"Basil pesto"}));
    EXPECT_EQ(driver_->window().status_message(), "  Viewing 1 items.");

    // The page marks every case of the words, as always.
    driver_->click_title(0);
    // Both words are marked where they stand, even though case was ignored in the search.
    EXPECT_EQ(driver_->page(), "<HTML><BODY><b>Basil pesto</b><p>" + open_mark + "basil" + close_mark + ", "
                                   + open_mark + "garlic" + close_mark + "</p></BODY></HTML>");
}

TEST_F(SearchOptionsTest, AccentedWordsAreFoundAsThePageShowsThem)
{
    // The same recipes, once as Windows-1252 bytes and once as UTF-8.
    const struct {
        const char* book;
        TestRecord creme;
        TestRecord upper;
        // The word as the page shows it, in the bytes of that book's encoding.
        std::string marked_creme;
    } books[] = {
        {"Latin", {"Cr\xe8me caramel", "<p>la cr\xe8me</p>"}, {"Brulee", "<p>CR\xc8ME</p>"}, "cr\xe8me"},
        {"Unicode", {"Crème caramel", "<p>la crème</p>"}, {"Brulee", "<p>CRÈME</p>"}, "crème"},
    };
    for (const auto& b : books) {
        // The title as the title list shows it, whichever encoding the book is stored in.
        const QString creme = display_text(b.creme.title);
        // Each case gets its own folder, and driver_ is reset at the end of the loop body, before
        // that folder is destroyed.
        ProgramFolder folder;
        folder.add_book(b.book, 3, {b.creme, b.upper, {"Plain", "<p>cream</p>"}});
        driver_ = std::make_unique<WindowDriver>(folder);
        ASSERT_TRUE(driver_->click_book(b.book));
        // With case matching, only the lower-case recipe is found.
        EXPECT_EQ(search({"crème"}), QStringList({creme})) << b.book;
        driver_->click_title(0);
        EXPECT_EQ(driver_->page(), std::string("<HTML><BODY><b>") + b.creme.title + "</b><p>la " + open_mark
                                       + b.marked_creme + close_mark + "</p></BODY></HTML>")
            << b.book;

        driver_->trigger("actMatchCase");
        // With case ignored, the upper-case accented word is found too, in either encoding.
        EXPECT_EQ(search({"crème"}), QStringList({creme, "Brulee"})) << b.book;
        // Typed, too.
        ASSERT_TRUE(driver_->type_search("CRÈME"));
        EXPECT_EQ(driver_->titles(), QStringList({creme, "Brulee"})) << b.book;
        driver_.reset();
    }
}

}  // namespace
