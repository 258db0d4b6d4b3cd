// The library panel: filling, opening a book, a vanished book, the import.
#include "AppTestSupport.h"
#include "FileDialogs.h"
#include "RecordPage.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <cstdio>

namespace {

// Collects the texts of the library list's rows, top to bottom.
QStringList library_rows(WindowDriver& driver)
{
    QStringList rows;
    for (int n = 0; n < driver.library_list()->count(); ++n)
        rows << driver.library_list()->item(n)->text();
    return rows;
}

// The rows come out as "Cakes", "Soups", "soups", with the capitalised "Soups" above "soups"; each
// spelling opens its own book.
TEST(LibraryPanel, RowsAreSortedAndEachCaseVariantOpensItsOwnBook)
{
    ProgramFolder folder;
    folder.add_book("soups", 3, {{"Pea soup", "<p>green</p>"}});
    folder.add_book("Soups", 1, {{"Tomato soup", "<p>red</p>"}, {"Onion soup", "<p>brown</p>"}});
    folder.add_book("Cakes", 40, {{"Apple cake", "<p>sweet</p>"}});
    WindowDriver driver(folder);
    EXPECT_EQ(library_rows(driver), QStringList({"Cakes", "Soups", "soups"}));
    // A number past the icon list shows no icon, and nothing breaks.
    EXPECT_TRUE(driver.library_list()->item(0)->icon().isNull());

    // "soups" lists one title and "Soups" two, so the two spellings are not read as one book.
    ASSERT_TRUE(driver.click_book("soups"));
    EXPECT_EQ(driver.titles(), QStringList({"Pea soup"}));
    ASSERT_TRUE(driver.click_book("Soups"));
    EXPECT_EQ(driver.titles(), QStringList({"Tomato soup", "Onion soup"}));
    EXPECT_EQ(driver.window().status_mode(), "   ALL");
    EXPECT_EQ(driver.window().status_message(), "  Viewing 2 items.");
    EXPECT_EQ(driver.book().book().title().str(), "Soups");
    EXPECT_FALSE(driver.window().findChild<QLabel*>("icFavorite")->isVisible());
    // rfind with a start position of 0 matches only at index 0, so this checks that the page
    // begins with the prefix.
    EXPECT_EQ(driver.page().rfind("<HTML><BODY><CENTER>", 0), 0u) << "the start page until a title is clicked";
}

// Two books of one title with other pictures (Soups_1 and Soups_4): each
// row opens its own book, and stays the one marked.
TEST(LibraryPanel, BooksThatShareATitleEachOpenFromTheirOwnRow)
{
    // The two books share the title "Soups" and differ only in picture number, 1 and 4.
    ProgramFolder folder;
    folder.add_book("Soups", 1, {{"Tomato soup", "<p>red</p>"}});
    folder.add_book("Soups", 4, {{"Pea soup", "<p>green</p>"}});
    WindowDriver driver(folder);
    QListWidget* list = driver.library_list();
    ASSERT_EQ(library_rows(driver), QStringList({"Soups", "Soups"}));
    QStringList opened;
    for (int row = 0; row < 2; ++row) {
        // Clicks the row where it is drawn, at the centre of its item rectangle, as a user would.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
        opened << driver.titles().join(",");
        EXPECT_EQ(list->currentRow(), row);
    }
    // The test does not fix which of the same-titled rows comes first, so the opened lists are
    // sorted before comparing.
    opened.sort();
    EXPECT_EQ(opened, QStringList({"Pea soup", "Tomato soup"}));
}

TEST(LibraryPanel, ClickWithoutSelectionChangesNothing)
{
    ProgramFolder folder;
    folder.add_book("Cakes", 1, {{"Apple cake", "<p>sweet</p>"}});
    WindowDriver driver(folder);
    QListWidget* list = driver.library_list();
    // The click lands 5 pixels above the bottom of the viewport, below the single row, where there
    // is no item to select.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(5, list->viewport()->height() - 5));
    EXPECT_TRUE(driver.titles().isEmpty());
    EXPECT_EQ(driver.window().status_message(), "  Viewing 0 items.");
}

TEST(LibraryPanel, VanishedBookIsReportedTwiceAndItsRowGoes)
{
    ProgramFolder folder;
    const BookDatabase gone = folder.add_book("Gone", 1, {{"Ghost", "<p>boo</p>"}});
    folder.add_book("Kept", 2, {{"Bread", "<p>loaf</p>"}});
    WindowDriver driver(folder);
    ASSERT_TRUE(driver.click_book("Kept"));
    // The book file is deleted behind the window's back, after the list was filled.
    std::remove(gone.file_name().c_str());

    // The error shows both in the status bar and as a prompt, its row is removed, and "Kept" stays
    // the open book.
    ASSERT_TRUE(driver.click_book("Gone"));
    EXPECT_EQ(driver.window().status_message(), "Error: Book not found!");
    EXPECT_EQ(driver.prompts.messages, std::vector<std::string>({"Error: Book not found!"}));
    EXPECT_EQ(library_rows(driver), QStringList({"Kept"}));
    EXPECT_EQ(driver.titles(), QStringList({"Bread"})) << "the open book stays";
}

// The window watches the library folder: qWaitFor polls until the rows match, and the rows seen at
// that point are printed if it times out.
TEST(LibraryPanel, BooksAnotherProgramAddsOrRemovesAreListedWhileTheWindowIsOpen)
{
    ProgramFolder folder;
    folder.add_book("Soups", 1, {{"Pea soup", "<p>green</p>"}});
    const BookDatabase gone = folder.add_book("Gone", 2, {{"Ghost", "<p>boo</p>"}});
    WindowDriver driver(folder);
    ASSERT_TRUE(driver.click_book("Soups"));

    folder.add_book("Cakes", 40, {{"Apple cake", "<p>sweet</p>"}});
    std::remove(gone.file_name().c_str());
    EXPECT_TRUE(QTest::qWaitFor([&] { return library_rows(driver) == QStringList({"Cakes", "Soups"}); }))
        << library_rows(driver).join(",").toStdString();
    // After the refill the row of the open book, "Soups", is still the current one.
    EXPECT_EQ(driver.library_list()->currentItem()->text(), "Soups") << "the open book stays the one marked";
    EXPECT_EQ(driver.titles(), QStringList({"Pea soup"}));

    // The library folder itself goes, then comes back with a book.
    const QString library = QString::fromStdString(folder.library());
    // Removing the whole folder empties the list and sets "Library is empty"; making it again and
    // adding a book must be noticed too.
    ASSERT_TRUE(QDir(library).removeRecursively());
    EXPECT_TRUE(QTest::qWaitFor([&] { return library_rows(driver).isEmpty(); }));
    EXPECT_EQ(driver.window().status_message(), "Library is empty");
    ASSERT_TRUE(QDir().mkdir(library));
    folder.add_book("Breads", 5, {{"Soda bread", "<p>quick</p>"}});
    EXPECT_TRUE(QTest::qWaitFor([&] { return library_rows(driver) == QStringList({"Breads"}); }))
        << library_rows(driver).join(",").toStdString();
    // Once a book is back, the status shows the usual count rather than the empty message.
    EXPECT_TRUE(driver.window().status_message().startsWith("  Viewing ")) << "no longer says it is empty";
}

TEST(LibraryPanel, EmptyLibraryClicksDoNothing)
{
    ProgramFolder folder;
    WindowDriver driver(folder);
    EXPECT_EQ(driver.library_list()->count(), 0);
    // The text is HTML-escaped on the page, so ">" is looked for as "&gt;".
    EXPECT_NE(driver.page().find("File &gt; Import..."), std::string::npos) << "the start page says how to add one";
    // Filling the list by hand with no books only sets the empty message.
    driver.window().FillLibraryList();
    EXPECT_EQ(driver.window().status_message(), "Library is empty");
}

// file_answers holds the paths the file dialog returns; with none queued, the import counts as
// cancelled and says nothing.
TEST(LibraryPanel, ImportCopiesABookOrSaysWhyNot)
{
    ProgramFolder source;
    const BookDatabase outside = source.add_book("Imported", 5, {{"Stew", "<p>slow</p>"}});
    ProgramFolder folder;
    WindowDriver driver(folder);

    driver.trigger("actBookImport");  // cancelled
    EXPECT_TRUE(driver.prompts.messages.empty());

    // A name containing "|" is refused as invalid before the file is looked for.
    driver.prompts.file_answers = {"/tmp/bad|name_1"};
    driver.trigger("actBookImport");
    EXPECT_EQ(driver.window().status_message(), "Invalid file name.");
    EXPECT_EQ(driver.prompts.messages.back(), "Invalid file name.");

    // The name is well formed but no file by it exists in the source folder.
    driver.prompts.file_answers = {source.path() + "/_L_/Missing_1"};
    driver.trigger("actBookImport");
    EXPECT_EQ(driver.prompts.messages.back(), "Book not found.");
    EXPECT_EQ(driver.window().status_message(), "Book not found.");

    // The message count taken before the import shows that a successful one adds no prompt.
    const size_t messages = driver.prompts.messages.size();
    driver.prompts.file_answers = {outside.file_name().str()};
    driver.trigger("actBookImport");
    EXPECT_EQ(driver.prompts.messages.size(), messages) << "success asks nothing of the user";
    EXPECT_EQ(driver.window().status_message(), "The book \"Imported\" was imported into the library.");
    EXPECT_EQ(library_rows(driver), QStringList({"Imported"}));
    // The start page after an import must equal the one BuildWelcomePage gives.
    EXPECT_EQ(driver.page(), BuildWelcomePage().str()) << "the start page is the usual one again";
    ASSERT_TRUE(driver.click_book("Imported"));
    EXPECT_EQ(driver.titles(), QStringList({"Stew"}));
}

// The imported "Breads" sorts above the open "Soups", which moves from row 1 to row 2; exactly
// that row must stay selected.
TEST(LibraryPanel, AfterAnImportTheOpenBookIsStillTheOneMarked)
{
    ProgramFolder source;
    const BookDatabase outside = source.add_book("Breads", 5, {{"Rye", "<p>dark</p>"}});
    ProgramFolder folder;
    folder.add_book("Cakes", 1, {{"Apple cake", "<p>sweet</p>"}});
    folder.add_book("Soups", 2, {{"Leek soup", "<p>leeks</p>"}});
    WindowDriver driver(folder);
    ASSERT_TRUE(driver.click_book("Soups"));
    driver.prompts.file_answers = {outside.file_name().str()};
    driver.trigger("actBookImport");
    EXPECT_EQ(library_rows(driver), QStringList({"Breads", "Cakes", "Soups"}));
    const QList<QListWidgetItem*> marked = driver.library_list()->selectedItems();
    ASSERT_EQ(marked.size(), 1);
    EXPECT_EQ(marked[0]->text(), "Soups");
    EXPECT_EQ(driver.titles(), QStringList({"Leek soup"}));
}

TEST(LibraryPanel, BookPictureClickNamesTheOpenBookWhateverRowIsSelected)
{
    ProgramFolder folder;
    folder.add_book("Cakes", 1, {{"Apple cake", "<p>sweet</p>"}});
    folder.add_book("Salads", 3, {{"Green salad", "<p>crisp</p>"}});
    WindowDriver driver(folder);
    auto* picture = driver.window().findChild<QLabel*>("icCategory");
    // Before any book is open the picture has nothing to name and prompts nothing.
    QTest::mouseClick(picture, Qt::LeftButton);
    EXPECT_TRUE(driver.prompts.messages.empty());
    ASSERT_TRUE(driver.click_book("Cakes"));
    EXPECT_FALSE(picture->pixmap().isNull()) << "the book's picture is shown";
    // Moving the library's selection opens nothing: the picture still names
    // the book whose recipes are listed.
    driver.library_list()->setCurrentRow(1);
    QTest::mouseClick(picture, Qt::LeftButton);
    EXPECT_EQ(driver.prompts.messages, std::vector<std::string>({"Cakes #1"})) << "its title, with its picture";
}

// The import's file dialog shows the size, kind and date of a file whole,
// the name taking the room they leave.
TEST(LibraryPanel, TheFileDialogsColumnsAreAsWideAsTheirTexts)
{
    QTemporaryDir folder;
    // The long name gives the name column reason to take room; the file is resized to 105,400,000
    // bytes without writing data, to give a long size text.
    QFile large(folder.filePath("A book with a rather long name of many words_1"));
    ASSERT_TRUE(large.open(QIODevice::WriteOnly) && large.resize(105'400'000)) << "a sparse file of 100.5 MiB";
    large.close();
    // Not as an earlier run left the dialog's columns.
    QFile::remove(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/QtProject.conf");
    QFileDialog dialog(nullptr, "Open", folder.path());
    // Only the non-native dialog has the "treeView" child whose columns are checked.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setViewMode(QFileDialog::Detail);
    auto* details = dialog.findChild<QTreeView*>("treeView");
    ASSERT_NE(details, nullptr);
    auto* files = qobject_cast<QFileSystemModel*>(details->model());
    ASSERT_NE(files, nullptr);
    // The spy is set up before the dialog is shown, so a directoryLoaded signal sent early is not
    // missed.
    QSignalSpy loaded(files, &QFileSystemModel::directoryLoaded);
    FitColumns(dialog);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // Passes at once if rows are already there, else waits up to 5000 ms for the folder to load.
    ASSERT_TRUE(files->rowCount(details->rootIndex()) > 0 || loaded.wait(5000));
    QCoreApplication::processEvents();
    QHeaderView* header = details->header();
    // sizeHintForColumn is protected in QTreeView but public in QAbstractItemView, so it is called
    // through a base-class pointer.
    const QAbstractItemView* view = details;
    // Column 0 is the name, which takes the room left over; every later column must be at least as
    // wide as its widest text.
    for (int column = 1; column < header->count(); ++column)
        EXPECT_GE(header->sectionSize(column), view->sizeHintForColumn(column)) << "column " << column;
    // The columns together must fit in the viewport, so none needs scrolling to be seen.
    EXPECT_LE(header->length(), details->viewport()->width()) << "no column is pushed out of sight";
}

TEST(LibraryPanel, ReturnOpensTheSelectedBook)
{
    ProgramFolder folder;
    folder.add_book("Cakes", 1, {{"Apple cake", "<p>sweet</p>"}});
    folder.add_book("Salads", 3, {{"Green salad", "<p>crisp</p>"}});
    WindowDriver driver(folder);
    QListWidget* library = driver.library_list();
    library->setFocus();
    library->setCurrentRow(0);
    // Down moves the selection to "Salads" but opens nothing; only Return opens the selected book.
    QTest::keyClick(library, Qt::Key_Down);
    EXPECT_TRUE(driver.titles().isEmpty()) << "moving through the books opens none";
    QTest::keyClick(library, Qt::Key_Return);
    EXPECT_EQ(driver.titles(), QStringList({"Green salad"}));
    EXPECT_EQ(driver.window().status_message(), "  Viewing 1 items.");
}

}  // namespace
