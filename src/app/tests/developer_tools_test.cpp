// The Developer menu: the recipe page import and the maintenance tools.
#include "AppTestSupport.h"
#include "DeveloperTools.h"
#include "text_files.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QListWidget>
#include <QSignalSpy>

#include <QTest>

#include <fstream>
#include <functional>

namespace {

// Lines end in CRLF, and four bold runs appear, but the imports expect three recipes, so the bold
// Ingredients: label does not start a record; titles come out in capitals.
const char* const soup_page =
    "<HTML><BODY>\r\n<B>Leek Soup</B>\r\nServes 4\r\n<B>Ingredients:</B> leeks\r\n"
    "<B>Pea Soup</B>\r\npeas\r\n<B>Tomato Soup</B>\r\ntomatoes\r\n</BODY></HTML>\r\n";

std::vector<std::string> titles_of(const std::string& path)
{
    // Reads the saved file into a new book object, apart from the window, so the checks see what
    // is on disk; a file that fails to load gives an empty list.
    BookDatabase book;
    File file(zstring(path.c_str()));
    std::vector<std::string> titles;
    if (!book.Load(file))
        return titles;
    for (const RecordView record : book.records()) {
        zstring title;
        record.get("TITLE", title);
        titles.push_back(title.str());
    }
    return titles;
}

std::string mark_of(const std::string& path, unsigned index)
{
    // The load result is not checked; an index past the marks read gives an empty string, as does
    // a record without the favourite key.
    BookDatabase book;
    File file(zstring(path.c_str()));
    book.Load(file);
    zstring mark;
    if (index < book.record_marks().count())
        book.record_marks()[index].get(favorite_mark_key, mark);
    return mark.str();
}

// There is no SetUp: each test adds its books to the folder first and only then builds the driver,
// so the window starts with them in the library.
class DeveloperToolsTest : public ::testing::Test {
protected:
    // Books are saved under _L_ as title, underscore, picture number: the book Soups with picture
    // 3 is _L_/Soups_3.
    std::string library_file(const char* name) const { return folder_.path() + "/_L_/" + name; }

    // Starts the import of a page through the menu, answering the dialogs.
    void import_page(const char* title, int icon)
    {
        // The page is written afresh on each call, and both answers are queued before the trigger,
        // because the action asks for the file and then for the new book's name and picture.
        const std::string page = folder_.path() + "/soups.html";
        std::ofstream(page, std::ios::binary) << soup_page;
        driver_->prompts.file_answers.push_back(page);
        driver_->prompts.new_book_answers.push_back({title, icon});
        driver_->trigger("actImportTovinHtml");
    }

    // Waits through the event loop, which also answers the worker's calls.
    void wait_for_import()
    {
        // An import refused before starting never runs, so there is nothing to wait for; otherwise
        // the spy waits up to ten seconds for importFinished.
        auto* tools = driver_->window().findChild<DeveloperTools*>();
        ASSERT_NE(tools, nullptr);
        if (!tools->import_running())
            return;
        QSignalSpy finished(tools, &DeveloperTools::importFinished);
        ASSERT_TRUE(finished.wait(10000));
    }

    ProgramFolder folder_;
    std::unique_ptr<WindowDriver> driver_;
};

}  // namespace

TEST_F(DeveloperToolsTest, ImportAfterStartBuildsTheBookFromThePageAlone)
{
    driver_ = std::make_unique<WindowDriver>(folder_);
    import_page("Soups", 3);
    wait_for_import();
    // The new book is listed and saved as Soups_3, with three records and the titles in capitals.
    EXPECT_EQ(driver_->titles(), QStringList({"LEEK SOUP", "PEA SOUP", "TOMATO SOUP"}));
    EXPECT_EQ(driver_->window().status_message(), "Loaded 3 records.");
    EXPECT_EQ(titles_of(library_file("Soups_3")), (std::vector<std::string>{"LEEK SOUP", "PEA SOUP", "TOMATO SOUP"}));
    EXPECT_EQ(driver_->book().count(), 3u);
}

TEST_F(DeveloperToolsTest, AnImportMakesABookOfThePageAloneWhateverBookIsOpen)
{
    // The book open before the import is Old, with two records.
    folder_.add_book("Old", 1, {{"Bread", "<p>loaf</p>"}, {"Rolls", "<p>small</p>"}});
    driver_ = std::make_unique<WindowDriver>(folder_);
    ASSERT_TRUE(driver_->click_book("Old"));
    import_page("Soups", 3);
    wait_for_import();
    EXPECT_EQ(driver_->titles(), QStringList({"LEEK SOUP", "PEA SOUP", "TOMATO SOUP"}));
    EXPECT_EQ(driver_->book().count(), 3u);
    EXPECT_EQ(titles_of(library_file("Soups_3")), (std::vector<std::string>{"LEEK SOUP", "PEA SOUP", "TOMATO SOUP"}));
    EXPECT_EQ(titles_of(library_file("Old_1")), (std::vector<std::string>{"Bread", "Rolls"}));

    // A tool used on the open book afterwards works on the new book, and the
    // book the import started from never receives the page's recipes.
    driver_->click_title(0);
    // Delete acts on the book the import opened: LEEK SOUP leaves Soups_3 on disk, while Old_1
    // keeps both its records.
    driver_->trigger("actDELETE_Record");
    EXPECT_EQ(driver_->window().status_message(), "Record removed from database. \"LEEK SOUP\"");
    EXPECT_EQ(titles_of(library_file("Soups_3")), (std::vector<std::string>{"PEA SOUP", "TOMATO SOUP"}));
    EXPECT_EQ(titles_of(library_file("Old_1")), (std::vector<std::string>{"Bread", "Rolls"}));
    EXPECT_EQ(driver_->titles(), QStringList({"PEA SOUP", "TOMATO SOUP"})) << "the list follows the deletion";

    // A second import holds only its own page too.
    import_page("Soups again", 4);
    wait_for_import();
    EXPECT_EQ(driver_->window().status_message(), "Loaded 3 records.");
    // The second name keeps its space in the file name, Soups again_4, and the book holds only the
    // page's three recipes.
    EXPECT_EQ(titles_of(library_file("Soups again_4")),
              (std::vector<std::string>{"LEEK SOUP", "PEA SOUP", "TOMATO SOUP"}));
}

TEST_F(DeveloperToolsTest, MealMasterFilesAndFoldersOfRecipePagesBecomeBooks)
{
    driver_ = std::make_unique<WindowDriver>(folder_);
    // A MealMaster file goes through the same menu entry; the listed titles must match the saved
    // book's record count.
    driver_->prompts.file_answers.push_back(KITCHENRY_SAMPLES_DIR "/Teatime.mmf");
    driver_->prompts.new_book_answers.push_back({"Teatime", 4});
    driver_->trigger("actImportTovinHtml");
    wait_for_import();
    EXPECT_FALSE(driver_->titles().isEmpty());
    EXPECT_EQ(titles_of(library_file("Teatime_4")).size(), static_cast<std::size_t>(driver_->titles().size()));

    driver_->prompts.file_answers.push_back(KITCHENRY_SAMPLES_DIR "/pages");
    driver_->prompts.new_book_answers.push_back({"Web", 6});
    // A folder needs its own entry; the fake records which picker each action opened, in order.
    driver_->trigger("actImportRecipeFolder");
    wait_for_import();
    EXPECT_EQ(driver_->prompts.dialogs_shown, std::vector<std::string>({"recipe file", "recipe folder"}));
    // Every page of the folder gives its recipes, one page holding two.
    EXPECT_EQ(titles_of(library_file("Web_6")).size(), 5u);
}

TEST_F(DeveloperToolsTest, AnImportThatFindsNoRecipeSaysSoAndLeavesTheLibraryAsItWas)
{
    folder_.add_book("Old", 1, {{"Bread", "<p>loaf</p>"}});
    driver_ = std::make_unique<WindowDriver>(folder_);
    ASSERT_TRUE(driver_->click_book("Old"));
    const std::string notes = folder_.path() + "/notes.txt";
    std::ofstream(notes, std::ios::binary) << "Nothing to cook here.\n";
    // Even the replacing of a book of that name, agreed to, leaves it whole.
    driver_->prompts.file_answers.push_back(notes);
    driver_->prompts.new_book_answers.push_back({"Old", 1});
    driver_->prompts.replace_answers.push_back(true);
    // The file holds no recipe, so the message names the file and the formats tried, and the
    // status bar shows the same text.
    driver_->trigger("actImportTovinHtml");
    wait_for_import();
    const std::string said = "No recipe found in " + notes +
                             " (formats tried: MealMaster; page of bold titles).";
    ASSERT_FALSE(driver_->prompts.messages.empty());
    EXPECT_EQ(driver_->prompts.messages.back(), said);
    EXPECT_EQ(driver_->window().status_message().toStdString(), said);
    // The agreed replacement did not happen: Old_1 keeps Bread, and the library still has a single
    // book.
    EXPECT_EQ(titles_of(library_file("Old_1")), std::vector<std::string>{"Bread"});
    EXPECT_EQ(driver_->titles(), QStringList({"Bread"})) << "the book open before comes back";
    EXPECT_EQ(driver_->library_list()->count(), 1);

    // A folder gives the recipes it holds and names the files without any.
    const std::string mixed = folder_.path() + "/mixed";
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(mixed)));
    std::ofstream(mixed + "/notes.txt", std::ios::binary) << "Nothing to cook here.\n";
    std::ofstream(mixed + "/soups.html", std::ios::binary) << soup_page;
    driver_->prompts.file_answers.push_back(mixed);
    driver_->prompts.new_book_answers.push_back({"Mixed", 2});
    // Of the two files, the page gives its three soups, and the note is named as holding none.
    driver_->trigger("actImportRecipeFolder");
    wait_for_import();
    EXPECT_EQ(driver_->window().status_message(), "Loaded 3 records. 1 file held no recipe: notes.txt.");
    EXPECT_EQ(titles_of(library_file("Mixed_2")).size(), 3u);
}

TEST_F(DeveloperToolsTest, ABookOpenedDuringTheImportGetsNoneOfItsRecords)
{
    folder_.add_book("Other", 2, {{"Cake", "<p>sweet</p>"}});
    driver_ = std::make_unique<WindowDriver>(folder_);
    import_page("Soups", 3);
    // Opening Other while the import runs must not let the import's records reach it: Other keeps
    // its one record, and Soups_3 gets all three.
    ASSERT_TRUE(driver_->click_book("Other"));
    wait_for_import();
    EXPECT_EQ(driver_->book().count(), 1u);
    EXPECT_EQ(titles_of(library_file("Soups_3")), (std::vector<std::string>{"LEEK SOUP", "PEA SOUP", "TOMATO SOUP"}));
}

TEST_F(DeveloperToolsTest, AFreshImportIsListedInTheLibraryAndOutcomesStayReadable)
{
    driver_ = std::make_unique<WindowDriver>(folder_);
    import_page("Soups", 3);
    // A second import is refused while the first runs; the refusal is not
    // covered by the first one's progress.
    import_page("More soups", 5);
    // The refusal must be in the status bar at once, before the first import ends.
    EXPECT_EQ(driver_->window().status_message(), "Import process is still running.");
    wait_for_import();
    EXPECT_EQ(driver_->window().status_message(), "Loaded 3 records.");
    QListWidget* library = driver_->library_list();
    // The library lists only the new book, and it is selected.
    ASSERT_EQ(library->count(), 1);
    EXPECT_EQ(library->item(0)->text(), "Soups");
    EXPECT_TRUE(library->item(0)->isSelected());

    driver_->trigger("actCSVTitleExport");
    const std::string report = folder_.path() + "/REPORT.CSV";
    // Each line names the book's file and one title, both in quotes, in the book's order.
    EXPECT_EQ(read_text(report), "\"Soups_3\",\"LEEK SOUP\"\n\"Soups_3\",\"PEA SOUP\"\n\"Soups_3\",\"TOMATO SOUP\"\n");
    EXPECT_EQ(driver_->window().status_message().toStdString(),
              "Titles of every book listed. Report written to " + report + ".");
}

TEST_F(DeveloperToolsTest, ImportRefusalsLeaveEverythingAsItWas)
{
    folder_.add_book("Soups", 3, {{"Kept", "<p>keep</p>"}});
    driver_ = std::make_unique<WindowDriver>(folder_);

    // An existing book is replaced only when the user agrees, asked by its title.
    driver_->prompts.replace_answers.push_back(false);
    import_page("Soups", 3);
    // The question gives the book's title; with no, Soups_3 keeps its one record, and no book is
    // opened.
    EXPECT_EQ(driver_->prompts.replace_questions, std::vector<std::string>({"Soups"}));
    EXPECT_EQ(titles_of(library_file("Soups_3")), (std::vector<std::string>{"Kept"}));
    EXPECT_TRUE(driver_->book().book().title().empty());

    // Numbers without a book picture are refused.
    for (int icon : {-3, 25}) {
        import_page("Pictureless", icon);
        EXPECT_EQ(driver_->window().status_message(), "Picture numbers go from 0 to 23.") << icon;
    }

    // A name leading up out of the library is refused.
    import_page("../Soups", 3);
    EXPECT_EQ(driver_->window().status_message(), "Invalid book or file name.");

    driver_->prompts.file_answers.push_back(folder_.path() + "/missing.html");
    driver_->prompts.new_book_answers.push_back({"Fresh", 4});
    driver_->trigger("actImportTovinHtml");
    // A missing page is refused before any book is made, so no Fresh_4 appears.
    EXPECT_EQ(driver_->window().status_message(), "File Not Found.");
    EXPECT_FALSE(file_exists(zstring(library_file("Fresh_4").c_str())));

    driver_->prompts.file_answers.push_back(folder_.path() + "/x*y.html");
    // A file name with * is refused both in a message and in the status bar.
    driver_->trigger("actImportTovinHtml");
    EXPECT_EQ(driver_->window().status_message(), "Invalid file name.");
    EXPECT_EQ(driver_->prompts.messages.back(), "Invalid file name.");
}

TEST_F(DeveloperToolsTest, DuplicateReportAndRemovalKeepMarksWithTheirRecords)
{
    // Marks in record order: Pie empty, Cake empty, Pie 1, Tart 1.
    folder_.add_book("Pies", 4, {{"Pie", "<p>1</p>"}, {"Cake", "<p>2</p>"}, {"Pie", "<p>3</p>"}, {"Tart", "<p>4</p>"}},
                     {"", "", "1", "1"});
    driver_ = std::make_unique<WindowDriver>(folder_);
    ASSERT_TRUE(driver_->click_book("Pies"));

    driver_->trigger("actDetectDuplicates");
    const std::string report = folder_.path() + "/DUPS.TXT";
    // The report lists Pie once, under an underlined heading, followed by the count.
    EXPECT_EQ(read_text(report), "Duplicate Titles\n================\nPie\n========\n1 detected.\n");
    EXPECT_EQ(driver_->shell.files.back(), report);
    EXPECT_EQ(driver_->window().status_message().toStdString(),
              "1 duplictes titles detected. Report written to " + report + ".");

    driver_->trigger("actDELETE_Duplicates");
    EXPECT_EQ(read_text(report), "Duplicate Titles (DELETED)\n==========================\nPie\n========\n1 deleted.\n");
    // The expected result, Cake, Pie, Tart, with an empty mark at 1 and 1 at 2, is what the
    // records sorted by title give when the first Pie and its empty mark are kept and the second
    // Pie goes.
    EXPECT_EQ(titles_of(library_file("Pies_4")), (std::vector<std::string>{"Cake", "Pie", "Tart"}));
    EXPECT_EQ(mark_of(library_file("Pies_4"), 1), "");
    EXPECT_EQ(mark_of(library_file("Pies_4"), 2), "1");
    EXPECT_EQ(driver_->titles(), QStringList({"Cake", "Pie", "Tart"}));
    // The outcome stays: the listing of the changed book comes before it.
    EXPECT_EQ(driver_->window().status_message().toStdString(),
              "1 duplictes titles removed. Report written to " + report + ".");
}

TEST_F(DeveloperToolsTest, DeletingARecordMovesTheLaterMarks)
{
    folder_.add_book("Pies", 4, {{"Pie", "<p>1</p>"}, {"Cake", "<p>2</p>"}, {"Tart", "<p>3</p>"}}, {"", "", "1"});
    driver_ = std::make_unique<WindowDriver>(folder_);
    ASSERT_TRUE(driver_->click_book("Pies"));
    // With nothing selected, the action is disabled; triggering it anyway must leave all three
    // records.
    EXPECT_FALSE(driver_->window().findChild<QAction*>("actDELETE_Record")->isEnabled()) << "no recipe to delete";
    driver_->trigger("actDELETE_Record");
    EXPECT_EQ(titles_of(library_file("Pies_4")).size(), 3u) << "nothing selected, nothing deleted";

    driver_->click_title(0);
    driver_->trigger("actDELETE_Record");
    EXPECT_EQ(driver_->window().status_message(), "Record removed from database. \"Pie\"");
    EXPECT_EQ(titles_of(library_file("Pies_4")), (std::vector<std::string>{"Cake", "Tart"}));
    // Pie was record 0, so Tart moves from 2 to 1, and its mark 1 moves with it.
    EXPECT_EQ(mark_of(library_file("Pies_4"), 1), "1");
    EXPECT_EQ(driver_->titles(), QStringList({"Cake", "Tart"}));
}

TEST_F(DeveloperToolsTest, RandomSelectAtTheCountAndOneBelow)
{
    folder_.add_book("Pies", 4, {{"A", "a"}, {"B", "b"}, {"C", "c"}, {"D", "d"}});
    driver_ = std::make_unique<WindowDriver>(folder_);
    ASSERT_TRUE(driver_->click_book("Pies"));
    // Asking for all 4 of 4 keeps every title; asking for 3 lists exactly 3.
    driver_->prompts.input_answers.push_back("4");
    driver_->trigger("actRandomSelect");
    EXPECT_EQ(driver_->prompts.inputs.back().caption, "Random Select");
    EXPECT_EQ(driver_->prompts.inputs.back().prompt, "Enter number to select");
    EXPECT_EQ(driver_->prompts.inputs.back().initial, "0");
    EXPECT_EQ(driver_->titles().size(), 4);

    driver_->prompts.input_answers.push_back("3");
    driver_->trigger("actRandomSelect");
    EXPECT_EQ(driver_->titles().size(), 3);
}

TEST_F(DeveloperToolsTest, ExportViewSavesTheListedRecordsAsANewBook)
{
    folder_.add_book("Pies", 4, {{"Pie", "<p>1</p>"}, {"Cake", "<p>2</p>"}, {"Tart", "<p>3</p>"}}, {"1", "", "1"});
    driver_ = std::make_unique<WindowDriver>(folder_);
    ASSERT_TRUE(driver_->click_book("Pies"));
    // Only Pie and Tart carry the mark 1, so the favourites view lists those two, and the export
    // saves them as Best Pies_7, which then opens from the library.
    driver_->trigger("actBookShowAllFavorites");
    driver_->prompts.new_book_answers.push_back({"Best Pies", 7});
    driver_->trigger("actExportView");
    EXPECT_EQ(driver_->window().status_message(), "New book saved into library.");
    EXPECT_EQ(titles_of(library_file("Best Pies_7")), (std::vector<std::string>{"Pie", "Tart"}));
    EXPECT_TRUE(driver_->click_book("Best Pies"));

    // Without the user's yes, an existing book stays as it is.
    driver_->trigger("actSearchNone");
    driver_->prompts.new_book_answers.push_back({"Best Pies", 7});
    // With no, the second export, from the whole book now listed, leaves Best Pies_7 with its two
    // records.
    driver_->prompts.replace_answers.push_back(false);
    driver_->trigger("actExportView");
    EXPECT_EQ(titles_of(library_file("Best Pies_7")), (std::vector<std::string>{"Pie", "Tart"}));
}

TEST_F(DeveloperToolsTest, CsvListsEveryTitleOfEveryBookAsItIs)
{
    folder_.add_book("Pies", 4, {{"The \"Best\" Pie", "x"}, {"Cake, iced", "y"}});
    folder_.add_book("Soups", 1, {{"Leek", "z"}});
    driver_ = std::make_unique<WindowDriver>(folder_);
    driver_->trigger("actCSVTitleExport");
    const std::string csv = folder_.path() + "/REPORT.CSV";
    // Inner quotes stay as they are, and a comma stays inside its quotes; here Pies_4 comes before
    // Soups_1.
    EXPECT_EQ(read_text(csv), "\"Pies_4\",\"The \"Best\" Pie\"\n\"Pies_4\",\"Cake, iced\"\n\"Soups_1\",\"Leek\"\n");
    EXPECT_EQ(driver_->shell.files.back(), csv);
}

TEST_F(DeveloperToolsTest, AReportNoProgramOpensIsSaidWithItsPath)
{
    folder_.add_book("Pies", 4, {{"Pie", "<p>1</p>"}});
    driver_ = std::make_unique<WindowDriver>(folder_);
    // The fake shell opens nothing, so the status bar carries the report's path in its text.
    driver_->shell.opens_files = false;
    driver_->trigger("actCSVTitleExport");
    EXPECT_EQ(driver_->window().status_message().toStdString(),
              "Titles of every book listed. No program could open the report written to " + folder_.path() +
                  "/REPORT.CSV.");
}

// Edit > Undo puts back the book, its favourites and its meta as they were
// on disk, byte for byte, after a deletion or a duplicate removal, until the
// book changes again.
TEST_F(DeveloperToolsTest, UndoPutsTheBookAndItsSideFilesBackByteForByte)
{
    // When meta_on_disk is false, the .meta file is deleted before the window opens, so undo must
    // not create one.
    struct Case {
        const char* change;
        std::function<void(WindowDriver&)> make;
        bool meta_on_disk;
    };
    const Case cases[] = {
        {"Delete Record",
         [](WindowDriver& driver) {
             driver.click_title(1);
             driver.trigger("actDELETE_Record");
         },
         true},
        {"Remove Duplicates", [](WindowDriver& driver) { driver.trigger("actDELETE_Duplicates"); }, true},
        {"Delete Record",
         [](WindowDriver& driver) {
             driver.click_title(0);
             driver.trigger("actDELETE_Record");
         },
         false},
    };
    for (const Case& c : cases) {
        ProgramFolder folder;
        folder.add_book("Pies", 4, {{"Pie", "<p>1</p>"}, {"Cake", "<p>2</p>"}, {"Pie", "<p>3</p>"}, {"Tart", "<p>4</p>"}},
                        {"1", "", "0", "1"});
        const std::string book = folder.path() + "/_L_/Pies_4";
        if (!c.meta_on_disk)
            delete_file(zstring((book + ".meta").c_str()));
        // The three files are read before the window opens, so they are the bytes undo must give
        // back.
        const std::string bytes[] = {read_text(book), read_text(book + ".best"), read_text(book + ".meta")};
        WindowDriver driver(folder);
        ASSERT_TRUE(driver.click_book("Pies"));
        QAction* undo = driver.window().findChild<QAction*>("actUndo");
        EXPECT_FALSE(undo->isEnabled()) << c.change;

        c.make(driver);
        // The book file must have changed, or matching bytes afterwards would prove nothing.
        ASSERT_NE(read_text(book), bytes[0]) << c.change;
        EXPECT_TRUE(undo->isEnabled()) << c.change;
        // The action text names the change, with & marking the menu's shortcut letter.
        EXPECT_EQ(undo->text().toStdString(), std::string("&Undo ") + c.change);
        // Ctrl+Z goes through the window's shortcut rather than a direct trigger.
        QTest::keyClick(&driver.window(), Qt::Key_Z, Qt::ControlModifier);

        EXPECT_EQ(read_text(book), bytes[0]) << c.change;
        EXPECT_EQ(read_text(book + ".best"), bytes[1]) << c.change;
        EXPECT_EQ(file_exists(zstring((book + ".meta").c_str())), c.meta_on_disk) << c.change;
        EXPECT_EQ(read_text(book + ".meta"), bytes[2]) << c.change;
        EXPECT_EQ(driver.titles(), QStringList({"Pie", "Cake", "Pie", "Tart"})) << c.change;
        EXPECT_EQ(driver.window().status_message().toStdString(),
                  std::string(c.change) + " undone: the book is as it was before.");
        // Undo is used up, so the action is disabled afterwards.
        EXPECT_FALSE(undo->isEnabled()) << "once only: " << c.change;
    }
}

TEST_F(DeveloperToolsTest, TheNextChangeEndsTheUndo)
{
    folder_.add_book("Pies", 4, {{"Pie", "<p>1</p>"}, {"Cake", "<p>2</p>"}});
    driver_ = std::make_unique<WindowDriver>(folder_);
    ASSERT_TRUE(driver_->click_book("Pies"));
    QAction* undo = driver_->window().findChild<QAction*>("actUndo");
    // A favourite toggle and a reopening of the book each count as a change that ends the undo.
    const std::function<void()> changes[] = {
        [&] {
            driver_->click_title(0);
            driver_->trigger("actBookPageFavorite");
        },
        [&] { ASSERT_TRUE(driver_->click_book("Pies")); },
    };
    for (const auto& change : changes) {
        driver_->click_title(0);
        driver_->trigger("actDELETE_Record");
        ASSERT_TRUE(undo->isEnabled());
        change();
        EXPECT_FALSE(undo->isEnabled());
        // Undo is triggered while disabled, and the file must still show the deletion: one record
        // of two.
        driver_->trigger("actUndo");
        EXPECT_EQ(titles_of(library_file("Pies_4")).size(), 1u) << "the deletion stays";
        // The next round starts from the book as it is.
        folder_.add_book("Pies", 4, {{"Pie", "<p>1</p>"}, {"Cake", "<p>2</p>"}});
        ASSERT_TRUE(driver_->click_book("Pies"));
    }
}
