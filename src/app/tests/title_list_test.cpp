// The title list, the record page, its error pages and the marking of words.
#include "AppTestSupport.h"
#include "OpenBook.h"
#include "RecordPage.h"
#include "SearchField.h"
#include "SearchWords.h"
#include "TitleListModel.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QListView>
#include <QListWidget>
#include <QTest>
#include <QTextBrowser>

namespace {

// Calls set once for each name and value pair, in the order given, on a record that starts empty.
NameTaggedRecord record_of(std::initializer_list<std::pair<const char*, const char*>> fields)
{
    NameTaggedRecord record;
    for (const auto& [name, value] : fields)
        record.set(name, value);
    return record;
}

// The value starts as "(none)", so the result is that text whenever get writes nothing into it.
std::string highlight(const NameTaggedRecord& record)
{
    zstring value("(none)");
    record.get(highlight_field, value);
    return value.str();
}

// SearchWord with true as its second argument must match at any byte of the record's view, the
// first byte and a one-byte value included. It must miss a word that is only in the highlight
// field, a field name, a word in other letter case and the empty word.
TEST(Highlight, FindsWordsFromTheFirstByteOutsideTheMarkField)
{
    const NameTaggedRecord record =
        record_of({{"TITLE", "Pie crust"}, {"CONTENT", "Salt it"}, {highlight_field, "pepper"}, {"NOTE", "x"}});
    const std::pair<const char*, bool> cases[] = {
        {"Pie", true},     // the very first byte of the title
        {"crust", true},   //
        {"Salt", true},    // first byte of the content
        {"salt", false},   // letter case is exact
        {"pepper", false}, // only in the mark field
        {"x", true},       // a one-byte value
        {"", false},       //
        {"TITLE", false},  // names are not values
    };
    for (const auto& [word, found] : cases)
        EXPECT_EQ(SearchWord(word, true).found_in(record.view()), found) << word;
}

// HighlightWord puts the marked copy of CONTENT into the highlight field and leaves CONTENT as it
// was. For "salt" it wraps both "Salt" and "salt", although the search itself matches case
// exactly.
TEST(Highlight, MarksEveryCaseVariantAndNestsOnRepeat)
{
    const std::string open = "<b><FONT COLOR=\"#0000ff\">";
    const std::string close = "</FONT></b>";
    NameTaggedRecord record = record_of({{"TITLE", "T"}, {"CONTENT", "Salt and salt"}});
    HighlightWord(record, "salt");
    const std::string once = open + "Salt" + close + " and " + open + "salt" + close;
    EXPECT_EQ(highlight(record), once);
    zstring content;
    record.get("CONTENT", content);
    EXPECT_EQ(content.str(), "Salt and salt") << "the stored content stays";

    // The second call marks the text that is already marked, so each word ends up inside two
    // opening and two closing tag pairs.
    HighlightWord(record, "salt");
    EXPECT_EQ(highlight(record), open + open + "Salt" + close + close + " and " + open + open + "salt" + close + close);

    // A later word is never marked inside the tags of earlier marks.
    NameTaggedRecord tags = record_of({{"CONTENT", "a"}});
    // After "a" is marked, "font" occurs only inside the tag text, so the result must still hold a
    // single mark around "a".
    HighlightWord(tags, "a");
    HighlightWord(tags, "font");
    EXPECT_EQ(highlight(tags), open + "a" + close);

    // ClearHighlight drops the field. A record without CONTENT gets no highlight field at all,
    // even when its TITLE holds the word.
    ClearHighlight(record);
    EXPECT_FALSE(record.has(highlight_field));
    NameTaggedRecord bare = record_of({{"TITLE", "no content"}});
    HighlightWord(bare, "no");
    EXPECT_FALSE(bare.has(highlight_field));
}

TEST(Highlight, IgnoresTheCaseOfAsciiLettersOnly)
{
    // Every byte value, at every offset within an eight-byte step.
    std::string all;
    // Round r adds r dots and then the bytes 1 to 255, so each round moves the byte sequence to
    // another offset.
    for (int round = 0; round < 9; ++round) {
        all += std::string(static_cast<std::size_t>(round), '.');
        for (int b = 1; b < 256; ++b)
            all += static_cast<char>(b);
    }
    // Each entry gives a word and how many of its marks one round holds. "q" also matches "Q",
    // which makes 2 a round and 18 in all. "@", "[", "`" and "{" lie next to the letter ranges,
    // and \xc1 and \xe1 lie above them, so each matches only itself.
    const std::pair<std::string, size_t> cases[] = {
        {"q", 2}, {"Q", 2}, {"a", 2}, {"z", 2}, {"@", 1}, {"[", 1}, {"`", 1}, {"{", 1}, {"\xc1", 1}, {"\xe1", 1},
    };
    for (const auto& [word, per_round] : cases) {
        NameTaggedRecord record;
        record.set("CONTENT", zstring(all));
        HighlightWord(record, zstring(word));
        size_t count = 0;
        const std::string result = highlight(record);
        // Each search starts one byte past the last hit, so every "<b><FONT" opening is counted
        // once.
        for (size_t at = result.find("<b><FONT"); at != std::string::npos; at = result.find("<b><FONT", at + 1))
            ++count;
        EXPECT_EQ(count, per_round * 9) << word;
    }
}

// The page puts TITLE in bold, followed by the highlight field when it exists and CONTENT
// otherwise. Each missing field is shown as "Error: Field not found!".
TEST(RecordPage, PrefersTheMarkedContentAndNamesMissingFields)
{
    EXPECT_EQ(RecordToHtml(record_of({{"TITLE", "Soup"}, {"CONTENT", "<p>hot</p>"}})).str(),
              "<HTML><BODY><b>Soup</b><p>hot</p></BODY></HTML>");
    EXPECT_EQ(RecordToHtml(record_of({{"TITLE", "Soup"}, {"CONTENT", "a"}, {highlight_field, "b"}})).str(),
              "<HTML><BODY><b>Soup</b>b</BODY></HTML>");
    EXPECT_EQ(RecordToHtml(record_of({{"OTHER", "x"}})).str(),
              "<HTML><BODY><b>Error: Field not found!</b>Error: Field not found!</BODY></HTML>");
}

TEST(TitleModel, PassesTheModelTesterAndSortsByCaption)
{
    ProgramFolder folder;
    // The third record has a null title, and "Apple" comes twice so the test can check how the
    // sort treats equal captions.
    folder.add_book("Pies", 1, {{"Plum", ""}, {"Apple", ""}, {nullptr, ""}, {"Cherry", ""}, {"Apple", ""}});
    const DefaultFolderLibrary library(folder.zpath());
    OpenBook book(library);
    ASSERT_TRUE(book.Open("Pies"));
    TitleListModel model(book);
    // In Fatal mode the tester stops the run as soon as any later change to the model breaks the
    // model rules.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Assign replaces the rows, so the rows are positions 2, 0, 3 and then 9. Position 9 lies past
    // the five records, which is why row 3 has an empty caption while position_at still gives 9.
    model.Append(4);
    model.Assign({2, 0, 3});
    model.Append(9);
    EXPECT_EQ(model.index(2, 0).data().toString(), "Cherry");
    EXPECT_EQ(model.index(3, 0).data().toString(), "") << "a row past the book has no caption";
    unsigned position = 0;
    ASSERT_TRUE(model.position_at(model.index(3, 0), position));
    EXPECT_EQ(position, 9u);
    EXPECT_FALSE(model.position_at(QModelIndex(), position));

    // Sorted, equal captions in book order; later rows go where they belong.
    model.Assign({4, 3, 2, 1, 0});
    model.Sort();
    std::vector<unsigned> order;
    for (int row = 0; row < model.rowCount(); ++row) {
        model.position_at(model.index(row, 0), position);
        order.push_back(position);
    }
    EXPECT_EQ(order, (std::vector<unsigned>{1, 4, 3, 2, 0}));
    // Position 9 takes the same caption as position 2, so it is inserted at row 4, ahead of Plum.
    model.Append(9);  // no record: its caption is the missing title's
    model.position_at(model.index(4, 0), position);
    EXPECT_EQ(position, 9u);
    model.Clear();
    EXPECT_EQ(model.rowCount(), 0);
}

class TitleListTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The fixture book holds a record without a title, a record without content, a
        // Windows-1252 title and a UTF-8 title.
        folder_.add_book("Mixed", 1,
                         {{"Soup", "<p>hot</p>"},
                          {nullptr, "<p>no title</p>"},
                          {"Caf\xe9 cr\xe8me", nullptr},
                          {"Caf\xc3\xa9 au lait", "<p>milk</p>"}});
        driver_ = std::make_unique<WindowDriver>(folder_);
        ASSERT_TRUE(driver_->click_book("Mixed"));
        // The tester is made after the book is opened, so it checks each change that the tests
        // make to the list.
        tester_ = std::make_unique<QAbstractItemModelTester>(driver_->title_list()->model(),
                                                             QAbstractItemModelTester::FailureReportingMode::Fatal);
    }

    ProgramFolder folder_;
    std::unique_ptr<WindowDriver> driver_;
    std::unique_ptr<QAbstractItemModelTester> tester_;
};

TEST_F(TitleListTest, RowsShowTitlesInEitherEncodingAndMissingTitles)
{
    // Not UTF-8 reads as Windows-1252; UTF-8 as UTF-8.
    EXPECT_EQ(driver_->titles(), QStringList({"Soup", "ERROR: Title field not found", "Caf\u00e9 cr\u00e8me", "Caf\u00e9 au lait"}));
    EXPECT_EQ(driver_->window().status_message(), "  Viewing 4 items.");

    driver_->click_title(1);
    // page() keeps the title's raw bytes, so the Windows-1252 title is compared as \xe9 and \xe8
    // and not as converted text.
    EXPECT_EQ(driver_->page(), "<HTML><BODY><b>Error: Field not found!</b><p>no title</p></BODY></HTML>");
    driver_->click_title(2);
    EXPECT_EQ(driver_->page(), "<HTML><BODY><b>Caf\xe9 cr\xe8me</b>Error: Field not found!</BODY></HTML>");
    driver_->click_title(0);
    EXPECT_EQ(driver_->page(), "<HTML><BODY><b>Soup</b><p>hot</p></BODY></HTML>");
}

TEST_F(TitleListTest, ErrorPageForNoSelectionAndNoRowLeftAfterADeletion)
{
    // Clicking the list when no row is selected shows the fixed error page.
    driver_->window().lvTitlesClick();
    EXPECT_EQ(driver_->page(), "<HTML> <BODY> <b><i>Error: </i>Recipe not available.</b></BODY> </HTML>");

    // A deletion lists the book again: no row is left over a record that
    // is gone.
    driver_->window().findChild<QAction*>("actSetDeveloperMode")->trigger();
    // Once row 3 is deleted, three rows remain and row 2 maps to position 2, so no row still
    // points at the removed record.
    driver_->click_title(3);
    driver_->trigger("actDELETE_Record");
    EXPECT_EQ(driver_->titles().size(), 3);
    driver_->click_title(2);
    unsigned position = 0;
    ASSERT_TRUE(driver_->window().selected_position(position));
    EXPECT_EQ(position, 2u);
}

TEST_F(TitleListTest, SortedStateStaysForLaterListings)
{
    // Rows move during the sort but keep their positions, so row 3 still opens Soup.
    driver_->trigger("actSortTitles");
    const QStringList sorted = {"Caf\u00e9 au lait", "Caf\u00e9 cr\u00e8me", "ERROR: Title field not found", "Soup"};
    EXPECT_EQ(driver_->titles(), sorted);
    driver_->click_title(3);
    EXPECT_EQ(driver_->page(), "<HTML><BODY><b>Soup</b><p>hot</p></BODY></HTML>") << "rows keep their records";

    driver_->trigger("actSearchNone");
    EXPECT_EQ(driver_->titles(), sorted);
    driver_->prompts.input_answers = {"o"};
    // "o" is found in "no title" and in "Soup", and both rows keep the sorted order.
    driver_->trigger("actSearchStringAddSearch");
    driver_->trigger("actBookSearch");
    EXPECT_EQ(driver_->titles(), QStringList({"ERROR: Title field not found", "Soup"}));
    EXPECT_EQ(driver_->window().status_message(), "  Viewing 2 items.");
}

TEST_F(TitleListTest, OneRowStillReadsItems)
{
    driver_->prompts.input_answers = {"milk"};
    driver_->trigger("actSearchStringAddSearch");
    // "milk" is found only in the fourth record's content, and the message still says "items" for
    // a single row.
    driver_->trigger("actBookSearch");
    EXPECT_EQ(driver_->window().status_message(), "  Viewing 1 items.");
}

TEST(LongRecipe, ListAndViewerShowItsBeginningAndTheExportAllOfIt)
{
    // Laying out a title or a word this long used to freeze the window for
    // minutes.
    ProgramFolder folder;
    // The title is 2 << 20 = 2097152 bytes long and the content is 1 << 20 bytes long.
    const std::string title(2 << 20, 'T');
    const std::string word(1 << 20, 'x');
    folder.add_book("Long", 1, {{title.c_str(), word.c_str()}});
    WindowDriver driver(folder);
    ASSERT_TRUE(driver.click_book("Long"));
    // The row shows only the first 1024 characters of the title, followed by one ellipsis
    // character.
    EXPECT_EQ(driver.titles(), QStringList{QString(1024, QLatin1Char('T')) + QChar(0x2026)});

    driver.click_title(0);
    const QString shown = driver.window().findChild<QTextBrowser*>("tvRecord")->toPlainText();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("TTTT"))) << shown.left(20).toStdString();
    EXPECT_TRUE(shown.endsWith(QStringLiteral("Recipe shortened for display")));
    // The viewer shows a shortened page, but page() still returns the whole HTML.
    EXPECT_EQ(driver.page(), "<HTML><BODY><b>" + title + "</b>" + word + "</BODY></HTML>");
}

}  // namespace

// A wide window shows more titles, several a row, and gives the search
// field room for a long search; at the size it starts at, it looks as it
// always did.
TEST(TitleColumns, AWideListShowsSeveralTitlesARowANarrowOneOne)
{
    ProgramFolder folder;
    std::vector<std::string> titles;
    for (int n = 0; n < 60; ++n)
        titles.push_back("Recipe number " + std::to_string(n));
    std::vector<TestRecord> records;
    for (const std::string& title : titles)
        records.push_back({title.c_str(), "<p>x</p>"});
    folder.add_book("Many", 1, records);
    WindowDriver driver(folder);
    ASSERT_TRUE(driver.click_book("Many"));
    QListView* list = driver.title_list();
    const QSize start = driver.window().size();
    // Two items are on one row when the tops of their rectangles match.
    auto same_row = [list] {
        const QModelIndex first = list->model()->index(0, 0);
        const QModelIndex second = list->model()->index(1, 0);
        return list->visualRect(first).top() == list->visualRect(second).top();
    };
    EXPECT_FALSE(same_row());

    driver.window().resize(1600, 700);
    // Processing events lets the resize reach the list's layout before anything is measured.
    QCoreApplication::processEvents();
    EXPECT_TRUE(list->isWrapping());
    EXPECT_TRUE(same_row());
    // The viewport must hold at least four grid columns, and an item fills its whole grid cell.
    EXPECT_GE(list->viewport()->width() / list->gridSize().width(), 4) << "columns as wide as a title of 30 letters";
    EXPECT_EQ(list->visualRect(list->model()->index(0, 0)).width(), list->gridSize().width())
        << "a title may take its whole column before it is shortened";
    // When the window is wide, the search field grows past 128 and keeps the same width as the
    // word list below it.
    EXPECT_GT(driver.search_field()->width(), 128);
    EXPECT_EQ(driver.search_field()->width(), driver.search_list()->width());
    // The keyboard still walks the titles in order.
    driver.click_title(0);
    // Right moves the selection from position 0 to position 1, even while the list wraps.
    QTest::keyClick(list, Qt::Key_Right);
    unsigned shown = 99;
    ASSERT_TRUE(driver.window().selected_position(shown));
    EXPECT_EQ(shown, 1u);

    driver.window().resize(start);
    QCoreApplication::processEvents();
    EXPECT_FALSE(list->isWrapping());
    EXPECT_FALSE(same_row());
    // Back at the start size the list stops wrapping and the field returns to 128.
    EXPECT_EQ(driver.search_field()->width(), 128);
}
