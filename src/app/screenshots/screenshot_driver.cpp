// Drives the real window over a copy of a library and saves a picture of each
// view worth looking at:
//   kitchenry-screenshots LIBRARY_DIR OUTPUT_DIR RECIPE_PAGE [BIG_BOOK]
// BIG_BOOK, a book with categories (the 50,000-recipe synthetic book), is
// linked into the library for the pictures of its categories.
// kitchenry-screenshots --find-in-library PROGRAM_DIR OUTPUT_DIR QUERY: Find
// in Library over the program folder's own library and index, as they are
// (a large library is not copied), and a result opened.
#include "DesktopShell.h"
#include "DeveloperTools.h"
#include "ProcessPrintDriverRunner.h"
#include "QtPrompts.h"
#include "SearchField.h"
#include "TypedSearch.h"
#include "TfrmAbout.h"
#include "TfrmCookbookDlg.h"
#include "TfrmEncodeToDatabaseDlg.h"
#include "TfrmPrintPreview.h"
#include "ProgramWindow.h"
#include "LibrarySearchPanel.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QComboBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QTreeView>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <unistd.h>
#include <functional>

namespace {

QString output_dir;
bool all_saved = true;

void save(QWidget* widget, const char* name)
{
    QCoreApplication::processEvents();
    const QString path = output_dir + "/" + name + ".png";
    if (!widget->grab().save(path)) {
        std::fprintf(stderr, "kitchenry-screenshots: could not save %s\n", qPrintable(path));
        all_saved = false;
    }
}

// The window with an open drop-down over it, drawn where the screen shows it.
void save_with_popup(TfrmMain& window, QWidget* popup, const char* name)
{
    QCoreApplication::processEvents();
    QPixmap picture = window.grab();
    if (popup->isVisible()) {
        QPainter painter(&picture);
        painter.drawPixmap(window.mapFromGlobal(popup->mapToGlobal(QPoint(0, 0))), popup->grab());
    }
    const QString path = output_dir + "/" + name + ".png";
    if (!picture.save(path)) {
        std::fprintf(stderr, "kitchenry-screenshots: could not save %s\n", qPrintable(path));
        all_saved = false;
    }
}

void trigger(TfrmMain& window, const char* action)
{
    window.findChild<QAction*>(action)->trigger();
    QCoreApplication::processEvents();
}

void click_book(TfrmMain& window, const QString& caption)
{
    auto* list = window.findChild<QListWidget*>("lvLibrary");
    const QList<QListWidgetItem*> found = list->findItems(caption, Qt::MatchExactly);
    if (found.isEmpty()) {
        std::fprintf(stderr, "kitchenry-screenshots: no book %s in the library\n", qPrintable(caption));
        all_saved = false;
        return;
    }
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.first()).center());
}

void click_title(TfrmMain& window, int row)
{
    auto* list = window.findChild<QListView*>("lvTitles");
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(row, 0)).center());
}

// Answers the next modal input dialog with a word, after an optional picture.
void answer_next_prompt(const QString& word, const char* picture = nullptr)
{
    QTimer::singleShot(200, [word, picture] {
        auto* dialog = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        dialog->setTextValue(word);
        if (picture)
            save(dialog, picture);
        dialog->accept();
    });
}

// Runs the action on the modal dialog of type Dialog once it is up, looking
// again every 100 ms for up to ten seconds.
template <class Dialog>
void when_dialog_opens(std::function<void(Dialog*)> action, int tries = 100)
{
    QTimer::singleShot(100, [action, tries] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<Dialog*>(widget); dialog && dialog->isVisible()) {
                action(dialog);
                return;
            }
        if (tries > 0)
            when_dialog_opens<Dialog>(action, tries - 1);
    });
}

// The real dialogs, but the import's page comes without the system's file
// dialog, which has nothing of the program's own to show.
class ScreenshotPrompts : public QtPrompts {
public:
    bool open_recipe_file(zstring& path) override
    {
        path = page;
        return true;
    }
    zstring page;
};

// The desktop's shell, or one of a machine with no program to open a file.
class ScreenshotShell : public DesktopShell {
public:
    bool open_local_file(const zstring& path) override { return opens_files && DesktopShell::open_local_file(path); }
    bool opens_files = true;
};

// Types into the search field and waits until its recipes are listed.
void type_search(TfrmMain& window, const QString& text)
{
    trigger(window, "actFindTyped");
    QSignalSpy typed(window.findChild<TypedSearch*>(), &TypedSearch::listed);
    QTest::keyClicks(window.findChild<SearchField*>("ebSearch"), text);
    while (typed.wait(1000))
        ;
    if (typed.isEmpty())
        all_saved = false;
}

// Answers the new-book dialog with a name, after its picture when one is named.
void answer_new_book_dialog(const QString& name, const char* picture)
{
    when_dialog_opens<TfrmEncodeToDatabaseDlg>([name, picture](TfrmEncodeToDatabaseDlg* dialog) {
        dialog->ebName->setText(name);
        dialog->ebIcon->setText("10");
        if (picture)
            save(dialog, picture);
        static_cast<QDialog*>(dialog)->accept();
    });
}

// A page of many short recipes, long enough to watch its import.
bool write_long_page(const QString& path, int recipes)
{
    QFile page(path);
    if (!page.open(QIODevice::WriteOnly))
        return false;
    for (int n = 0; n < recipes; ++n)
        page.write(QStringLiteral("<B>Recipe %1</B>\r\nFlour, water and salt.\r\n").arg(n).toLatin1());
    return page.error() == QFileDevice::NoError;
}

// Types the servings wanted into the field above the page.
void want_servings(TfrmMain& window, const char* servings)
{
    auto* field = window.findChild<QLineEdit*>("ebServings");
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, servings);
    QTest::keyClick(field, Qt::Key_Return);
}

// The big book's categories: the drop-down open, then one category listed.
void show_categories(TfrmMain& window, const QString& book_file, const QString& program_dir)
{
    const QString linked = program_dir + "/_L_/" + QFileInfo(book_file).fileName();
    if (!QFile::link(book_file, linked) && !QFile::copy(book_file, linked)) {
        all_saved = false;
        return;
    }
    window.FillLibraryList();
    click_book(window, QFileInfo(book_file).fileName().section('_', 0, -2));
    trigger(window, "actChooseCategory");
    QTest::qWait(300);
    auto* categories = window.findChild<QComboBox*>("cbCategory");
    save_with_popup(window, categories->view()->window(), "categories");
    categories->hidePopup();
    const int soups = categories->findText("Soups", Qt::MatchStartsWith);
    categories->setCurrentIndex(soups);
    emit categories->activated(soups);
    QCoreApplication::processEvents();
    click_title(window, 1);
    trigger(window, "actBookPageFavorite");
    click_title(window, 3);
    trigger(window, "actBookPageNotFavorite");
    click_title(window, 0);
    save(&window, "category-view");
}

bool copy_library(const QString& from, const QString& program_dir)
{
    QDir().mkpath(program_dir + "/_L_");
    const QStringList books = QDir(from).entryList(QDir::Files);
    for (const QString& name : books)
        if (!QFile::copy(from + "/" + name, program_dir + "/_L_/" + name))
            return false;
    return !books.isEmpty();
}

}  // namespace

// Searches the library in the window over that program folder, waiting
// until the index is made and the results are listed.
int find_in_library(const QString& program_dir, const QString& query)
{
    ScreenshotPrompts prompts;
    DesktopShell shell;
    ProcessPrintDriverRunner print_runner;
    ProgramWindow program(prompts, shell, print_runner, zstring(program_dir.toLocal8Bit().toStdString()));
    TfrmMain& window = program.window;
    window.resize(1000, 640);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    trigger(window, "actFindInLibrary");
    auto* panel = window.findChild<LibrarySearchPanel*>("LibrarySearchPanel");
    QSignalSpy said(panel, &LibrarySearchPanel::statusMessage);
    QTest::keyClicks(panel->field(), query);
    QTest::keyClick(panel->field(), Qt::Key_Return);
    while (!window.status_message().contains("Found") || window.status_message().contains("so far"))
        if (!said.wait(100000))
            return 1;
    save(&window, "find-in-library");
    QTreeView* results = panel->results();
    QTest::mouseClick(results->viewport(), Qt::LeftButton, {}, results->visualRect(results->model()->index(0, 0)).center());
    save(&window, "find-in-library-open");
    return all_saved ? 0 : 1;
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Kitchenry");
    // A dialog nobody answers must not keep the driver waiting for ever.
    ::alarm(120);
    if (argc == 5 && QString(argv[1]) == "--find-in-library") {
        output_dir = QString::fromLocal8Bit(argv[3]);
        QDir().mkpath(output_dir);
        return find_in_library(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[4]));
    }
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: kitchenry-screenshots LIBRARY_DIR OUTPUT_DIR RECIPE_PAGE [BIG_BOOK]\n");
        return 2;
    }
    output_dir = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(output_dir);
    QTemporaryDir program_dir(QDir::tempPath() + "/kitchenryScreens-XXXXXX");
    if (!copy_library(QString::fromLocal8Bit(argv[1]), program_dir.path())) {
        std::fprintf(stderr, "kitchenry-screenshots: no books in %s\n", argv[1]);
        return 1;
    }

    ScreenshotPrompts prompts;
    prompts.page = zstring(argv[3]);
    ScreenshotShell shell;
    ProcessPrintDriverRunner print_runner;
    ProgramWindow program(prompts, shell, print_runner, zstring(program_dir.path().toLocal8Bit().toStdString()));
    TfrmMain& window = program.window;
    prompts.set_parent(&window);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;
    save(&window, "start");

    click_book(window, "Soups");
    click_title(window, 1);
    save(&window, "book");

    answer_next_prompt("butter", "search-prompt");
    trigger(window, "actSearchStringAddSearch");
    answer_next_prompt("stock");
    trigger(window, "actSearchStringAddSearch");
    trigger(window, "actBookSearch");
    click_title(window, 0);
    save(&window, "search");

    // The search field in use: a word typed, its recipes listed and marked.
    trigger(window, "actSearchStringEmpty");
    type_search(window, "cream");
    click_title(window, 0);
    save(&window, "typed-search");
    QTest::keyClick(window.findChild<SearchField*>("ebSearch"), Qt::Key_Escape);

    // The whole screen, the title list in columns, a long search in the
    // field and the page taking the room. A virtual display has no window
    // manager to maximise a window: it is given the screen's size instead.
    const QRect normal = window.geometry();
    window.setGeometry(window.screen()->availableGeometry());
    QTest::qWait(300);
    save(&window, "maximised-all");
    type_search(window, "onion garlic stock cream");
    click_title(window, 0);
    QTest::qWait(300);
    save(&window, "maximised");
    QTest::keyClick(window.findChild<SearchField*>("ebSearch"), Qt::Key_Escape);
    window.setGeometry(normal);
    QTest::qWait(300);

    // The book picture's box, and the print preview of the recipe shown.
    click_title(window, 1);
    when_dialog_opens<QDialog>([](QDialog* box) {
        save(box, "book-picture");
        box->accept();
    });
    QTest::mouseClick(window.findChild<QWidget*>("icCategory"), Qt::LeftButton);
    when_dialog_opens<TfrmPrintPreview>([](TfrmPrintPreview* preview) {
        QTest::qWait(300);
        save(preview, "print-preview");
        preview->reject();
    });
    trigger(window, "actPrintPreview");

    trigger(window, "actSearchNone");
    for (int row : {0, 2}) {
        click_title(window, row);
        trigger(window, "actBookPageFavorite");
    }
    trigger(window, "actBookShowAllFavorites");
    click_title(window, 0);
    save(&window, "best");

    const std::pair<const char*, const char*> schemes[] = {
        {"menuShowStandard", "scheme-standard"}, {"menuShowWooden", "scheme-wooden"}, {"menuShowMarble", "scheme-marble"}};
    for (const auto& [item, picture] : schemes) {
        trigger(window, item);
        save(&window, picture);
    }
    // The keyboard's focus on the yellow words in each scheme.
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window))
        all_saved = false;
    const std::pair<const char*, const char*> focused[] = {
        {"menuShowStandard", "focus-standard"}, {"menuShowWooden", "focus-wooden"}, {"menuShowMarble", "focus-marble"}};
    for (const auto& [item, picture] : focused) {
        trigger(window, item);
        window.findChild<QWidget*>("lbContains")->setFocus(Qt::TabFocusReason);
        save(&window, picture);
    }

    trigger(window, "actSetDeveloperMode");
    // A report on a machine with no program to show it, in a window wide
    // enough for the whole message.
    const QSize start_size = window.size();
    window.resize(1100, start_size.height());
    shell.opens_files = false;
    trigger(window, "actCSVTitleExport");
    save(&window, "no-viewer");
    shell.opens_files = true;
    window.resize(start_size);
    TfrmEncodeToDatabaseDlg new_book(&window);
    prompts.set_new_book_dialog(&new_book);
    answer_new_book_dialog("Imported Desserts", "new-book");
    QSignalSpy imported(window.findChild<DeveloperTools*>(), &DeveloperTools::importFinished);
    trigger(window, "actImportTovinHtml");
    if (imported.wait(20000))
        save(&window, "import");
    else
        all_saved = false;

    // An import that finds no recipe says so in a message box and leaves the
    // library as it was.
    const QString notes = program_dir.filePath("notes.txt");
    QFile notes_file(notes);
    if (notes_file.open(QIODevice::WriteOnly) && notes_file.write("A shopping list: eggs, milk, flour.\n") > 0) {
        notes_file.close();
        prompts.page = zstring(notes.toLocal8Bit().toStdString());
        answer_new_book_dialog("Notes", nullptr);
        when_dialog_opens<QMessageBox>([](QMessageBox* box) {
            save(box, "import-no-recipe");
            box->accept();
        });
        imported.clear();
        trigger(window, "actImportTovinHtml");
        if (imported.wait(20000))
            save(&window, "import-no-recipe-window");
        else
            all_saved = false;
    } else {
        all_saved = false;
    }

    // A long import: the title list keeps showing its rows while they arrive.
    const QString long_page = program_dir.filePath("long.html");
    if (write_long_page(long_page, 600000)) {
        prompts.page = zstring(long_page.toLocal8Bit().toStdString());
        answer_new_book_dialog("Long Import", nullptr);
        bool seen_live = false;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (!seen_live && window.findChild<QListView*>("lvTitles")->model()->rowCount() > 450000) {
                seen_live = true;
                save(&window, "import-live");
            }
        });
        watch.start(50);
        imported.clear();
        trigger(window, "actImportTovinHtml");
        if (!imported.wait(60000) || !seen_live)
            all_saved = false;
    } else {
        all_saved = false;
    }

    // Recipes in the one style: a MealMaster recipe scaled for six, a
    // bold-title recipe as its page gives it.
    trigger(window, "menuShowMarble");
    window.resize(900, 680);
    QTest::qWait(300);
    click_book(window, "Teatime");
    click_title(window, 3);
    want_servings(window, "6");
    save(&window, "mealmaster-scaled");
    click_book(window, "Soups");
    click_title(window, 0);
    save(&window, "bold-title");
    if (argc == 5)
        show_categories(window, QString::fromLocal8Bit(argv[4]), program_dir.path());
    window.setGeometry(normal);

    TfrmAbout about(prompts, program.options.options());
    about.show();
    if (QTest::qWaitForWindowExposed(&about))
        save(&about, "about");
    about.hide();

    TfrmCookbookDlg cookbook(&window);
    cookbook.load("Soups", false, true);
    cookbook.show();
    if (QTest::qWaitForWindowExposed(&cookbook))
        save(&cookbook, "cookbook-dialog");
    cookbook.hide();

    // A first start with an empty library.
    QTemporaryDir empty_dir(QDir::tempPath() + "/kitchenryEmpty-XXXXXX");
    ProgramWindow empty(prompts, shell, print_runner, zstring(empty_dir.path().toLocal8Bit().toStdString()));
    empty.window.show();
    if (QTest::qWaitForWindowExposed(&empty.window))
        save(&empty.window, "empty-library");
    return all_saved ? 0 : 1;
}
