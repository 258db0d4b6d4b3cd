// The recipe page in the program's style: its line length, its links, the
// search marks on it, and the marks beside the titles.
#include "AppTestSupport.h"

#include "RecipePanel.h"
#include "search_marks.h"

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QIcon>
#include <QListView>
#include <QTest>
#include <QTextBrowser>
#include <QTextFrame>

namespace {

// One book, "Kitchen". The first recipe is upper case with Serves, Ingredients and Method parts
// and a web link. The second has its own list and a file link, and the third is plain.
class RecipeViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_.add_book("Kitchen", 1,
                         {{"LEEK SOUP", "<P>Serves: 2<BR><BR>Ingredients:<BR>3 leeks<BR>salt<BR><BR>Method:<BR>"
                                        "Sweat the leeks. See <A HREF=\"https://leeks.example/\">leeks</A>.</P>"},
                          {"PIE", "<ul><li>crust</li></ul><a href=\"file:///etc/passwd\">secret</a>"},
                          {"TOAST", "<p>Toast the bread.</p>"}});
        driver_ = std::make_unique<WindowDriver>(folder_);
        ASSERT_TRUE(driver_->click_book("Kitchen"));
    }

    QTextBrowser* viewer() const { return driver_->window().findChild<QTextBrowser*>("tvRecord"); }
    // The left margin of the document's root frame is read as the side margin; the width check
    // subtracts it twice, once for each side.
    qreal side_margin() const { return viewer()->document()->rootFrame()->frameFormat().leftMargin(); }
    // The restyled page, apart from driver_->page(), which stays as stored.
    std::string styled() const { return driver_->window().findChild<RecipePanel*>()->styled_page().str(); }
    // The title list's decoration for a row; an invalid QVariant means no mark and no room kept
    // for one.
    QVariant mark_of(int row) const
    {
        const QAbstractItemModel* model = driver_->title_list()->model();
        return model->data(model->index(row, 0), Qt::DecorationRole);
    }

    ProgramFolder folder_;
    std::unique_ptr<WindowDriver> driver_;
};

}  // namespace

TEST_F(RecipeViewTest, EveryPageIsShownInOneStyleAndTheStoredPageStaysAsItIs)
{
    driver_->click_title(0);
    // The upper-case layout becomes headings, a facts paragraph and an ingredients list, and the
    // leading number of an ingredient line is wrapped as an amount.
    EXPECT_NE(styled().find("<h1>LEEK SOUP</h1><p class=\"facts\">Serves: 2</p><h2>Ingredients:</h2>"
                            "<ul class=\"ingredients\"><li><span class=\"amount\">3</span> leeks</li><li>salt</li></ul>"),
              std::string::npos)
        << styled();
    EXPECT_EQ(viewer()->document()->toPlainText().left(9), "LEEK SOUP");
    EXPECT_EQ(driver_->page().rfind("<HTML><BODY><b>LEEK SOUP</b><P>Serves: 2<BR>", 0), 0u)
        << "the page the browser takes is the described one";

    driver_->click_title(1);
    EXPECT_NE(styled().find("<h1>PIE</h1><ul><li>crust</li></ul>"), std::string::npos) << "a page with lists of its own";
}

TEST_F(RecipeViewTest, MarksLandInTheTextOfTheNewPage)
{
    // Each of the two Add search triggers below takes one answer, in order.
    driver_->prompts.input_answers = {"leek", "Ingredients"};
    driver_->trigger("actSearchStringAddSearch");
    driver_->trigger("actSearchStringAddSearch");
    driver_->trigger("actBookSearch");
    driver_->click_title(0);
    const std::string open(search_mark_open);
    const std::string close(search_mark_close);
    // Words are marked in the page's own case: "LEEK" in the heading, "leek" inside "leeks".
    EXPECT_NE(styled().find("<h1>" + open + "LEEK" + close + " SOUP</h1>"), std::string::npos) << styled();
    EXPECT_NE(styled().find("<h2>" + open + "Ingredients" + close + ":</h2>"), std::string::npos) << styled();
    EXPECT_NE(styled().find("<span class=\"amount\">3</span> " + open + "leek" + close + "s</li>"), std::string::npos);
    EXPECT_NE(styled().find("HREF=\"https://leeks.example/\">" + open + "leek" + close + "s</A>"), std::string::npos)
        << "inside a link's text, never in its address";
}

TEST_F(RecipeViewTest, LinesStayReadableAndCentredInAWideWindow)
{
    // At 480 wide the text takes the full width.
    driver_->window().resize(480, 300);
    driver_->click_title(0);
    QCoreApplication::processEvents();
    EXPECT_EQ(side_margin(), 0) << "a narrow page uses its width";

    driver_->window().resize(1800, 800);
    QCoreApplication::processEvents();
    // Viewport width minus both margins, over the average character width, gives the characters on
    // a line.
    const qreal text_width = viewer()->viewport()->width() - 2 * side_margin();
    const qreal characters = text_width / QFontMetricsF(viewer()->font()).averageCharWidth();
    EXPECT_GT(side_margin(), 0);
    EXPECT_LE(characters, 80) << "at most about 75 characters a line";

    // The start page replaces the recipe, and its margin is back to 0.
    driver_->trigger("actSearchNone");
    EXPECT_EQ(side_margin(), 0) << "the start page stays as described";
}

TEST_F(RecipeViewTest, OnlyWebLinksOpenInTheBrowser)
{
    driver_->click_title(0);
    // The signal is emitted directly. Only the https link reaches shell.urls. Each other link
    // leaves the count at 1, names itself in the status bar and opens no file.
    emit viewer()->anchorClicked(QUrl("https://leeks.example/"));
    EXPECT_EQ(driver_->shell.urls, std::vector<std::string>({"https://leeks.example/"}));
    for (const char* link : {"file:///etc/passwd", "recipe2.html", "javascript:alert(1)"}) {
        emit viewer()->anchorClicked(QUrl(link));
        EXPECT_EQ(driver_->shell.urls.size(), 1u) << link;
        EXPECT_EQ(driver_->window().status_message().toStdString(),
                  std::string("Only web links open from a page: ") + link);
    }
    EXPECT_TRUE(driver_->shell.files.empty());
}

TEST_F(RecipeViewTest, HeartsAndYukMarksStandBesideTheTitles)
{
    EXPECT_FALSE(mark_of(0).isValid()) << "a book without marks keeps its titles as they were";
    driver_->click_title(0);
    driver_->trigger("actBookPageFavorite");
    driver_->click_title(1);
    driver_->trigger("actBookPageNotFavorite");
    // Marks are compared as 14-pixel images.
    const auto picture = [](const QVariant& mark) { return mark.value<QIcon>().pixmap(14).toImage(); };
    const QImage heart = QIcon(":/pictures/marks/favorite.png").pixmap(14).toImage();
    const QImage yuk = QIcon(":/pictures/marks/yuk.png").pixmap(14).toImage();
    EXPECT_EQ(picture(mark_of(0)), heart);
    EXPECT_EQ(picture(mark_of(1)), yuk);
    // The unmarked third row still has a decoration, but not the heart.
    EXPECT_TRUE(mark_of(2).isValid()) << "room is kept, so the titles stay in one column";
    EXPECT_NE(picture(mark_of(2)), heart);

    // The heart stays in the favourites view and after showing all.
    for (const char* view : {"actBookShowAllFavorites", "actSearchNone"}) {
        driver_->trigger(view);
        EXPECT_EQ(picture(mark_of(0)), heart) << view;
    }
}
