/*
 * Builds and runs the main window. BuildActions, BuildPanels and BuildMenus run in that order
 * because the panels take the actions and the menus take the panels. The window follows OpenBook's
 * signals to relist titles, keep the shown recipe across a reread and show the undo command.
 * Listings go through ListTitles or ListCategory, while the typed search and the library search
 * take over the title list for a time and hand it back with the status text they saved. Settings
 * are applied at construction and written back in the destructor.
 */
#include "Umain.h"

#include "AppFonts.h"
#include "Appearance.h"
#include "BookRecipes.h"
#include "BrowserExport.h"
#include "CategoryPanel.h"
#include "CookbookExport.h"
#include "DeveloperTools.h"
#include "FocusRing.h"
#include "FoundWords.h"
#include "LibraryPanel.h"
#include "LibrarySearchPanel.h"
#include "ListedRecipes.h"
#include "Maintenance.h"
#include "PrintPage.h"
#include "Prompts.h"
#include "RecipePanel.h"
#include "RecordPage.h"
#include "RecordText.h"
#include "SearchField.h"
#include "StatusText.h"
#include "SearchWordsPanel.h"
#include "Shell.h"
#include "TitlePanel.h"
#include "WidgetLook.h"
#include "WindowSettings.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The name of the property under which MakeAction stores each action's category string.
const char* const category_property = "category";
// FillLibraryList compares the status text with this, so it replaces only its own message with the
// item count.
const char* const library_empty_message = "Library is empty";

// Where the window goes back to. Settings written at another scale, or on
// a larger screen, may hold a place this screen has no room for: the window
// then takes most of the screen, in its middle, its frame on the screen too.
QRect on_screen(const QRect& wanted)
{
    // The screen under the saved window's centre, else the primary screen; with no screen at all
    // the saved place is returned unchanged.
    const QScreen* screen = QGuiApplication::screenAt(wanted.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return wanted;
    const QRect room = screen->availableGeometry();
    if (room.contains(wanted))
        return wanted;
    constexpr double most_of_the_room = 0.9;
    // Only the size is kept from the saved place. Example: a saved 1920 by 1200 on a room of 1366
    // by 728 becomes 1229 by 655, centred in the room.
    QRect placed(QPoint(), wanted.size().boundedTo(room.size() * most_of_the_room));
    placed.moveCenter(room.center());
    return placed;
}

// Gives the action its keys, the first of them said in its tool-tip.
void set_keys(QAction* action, const QList<QKeySequence>& keys)
{
    action->setShortcuts(keys);
    // keys.value(0) gives an empty sequence for an empty list, so an action with no keys names
    // none.
    action->setToolTip(look::with_key(action->toolTip(), keys.value(0)));
}

// Shown in the mode panel with the same three leading spaces as the other mode names.
const char* const category_mode = "   CATEGORY";

}  // namespace

TfrmMain::TfrmMain(Prompts& prompts, Shell& shell, PrintDriverRunner& print_runner,
                   const DefaultFolderLibrary& library, OpenBook& book, ProgramOptions& options,
                   const zstring& program_dir, QWidget* parent)
    : QMainWindow(parent)
    , prompts_(prompts)
    , shell_(shell)
    , print_runner_(print_runner)
    , library_folder_(library)
    , book_(book)
    , options_(options)
    , program_dir_(program_dir)
{
    setObjectName("frmMain");
    setWindowTitle("Kitchenry White");
    look::set_colour(this, QPalette::Window, look::desktop);
    setFont(sans_font(11, true));
    look::set_colour(this, QPalette::WindowText, Qt::blue);

    // The actions come first because the panels are handed several of them, and the menus come
    // last because the pop-up menu connects to titles_ and recipe_ and the Options menu comes from
    // appearance_.
    BuildActions();
    BuildPanels();
    BuildMenus();
    new FocusRing(*this);
    // DeveloperTools and CookbookExport take titles_ and the actions, so they are made only after
    // both exist.
    ConnectDeveloperTools();
    connect(&book_, &OpenBook::replaced, this, &TfrmMain::BookReplaced);
    connect(&book_, &OpenBook::readingAgain, this, [this] {
        place_ = Place();
        // The place is taken before the records are read again, so BookReadAgain can find the same
        // recipe afterwards; the caption is copied into a zstring instead of being kept as a view
        // into the record.
        place_.shown = titles_->selected_position(place_.position);
        if (place_.shown)
            place_.title = zstring(std::string(TitleCaption(book_.record(place_.position))));
    });
    connect(&book_, &OpenBook::readAgain, this, &TfrmMain::BookReadAgain);
    connect(&book_, &OpenBook::changedOnDisk, this, [this] {
        // The message depends on whether the book's file still exists.
        SetStatusMessage(file_exists(book_.book().file_name()) ? book_changed_message : book_removed_message);
    });
    connect(&book_, &OpenBook::appended, titles_, &TitlePanel::Append);
    // Each appended record can change the counts and the categories, so the counts are dropped and
    // the category list is refilled a little later.
    connect(&book_, &OpenBook::appended, this, [this] {
        words_->ClearCounts();
        categories_->RefillSoon();
    });
    connect(&book_, &OpenBook::marked, titles_, &TitlePanel::MarkChanged);
    connect(&book_, &OpenBook::undoChanged, this, &TfrmMain::ShowUndo);
    connect(titles_, &TitlePanel::selectionChanged, this, &TfrmMain::UpdateRecipeCommands);

    // The client area (everything under the menu bar) starts at 600 by 373;
    // the window can be resized.
    resize(600, 373 + menuBar()->sizeHint().height());
    setMinimumSize(480, 300);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    // FormCreate sets up the start page, the library list and the view mode before the settings,
    // so ReturnToLeftOff can open the saved book on top of them.
    FormCreate();
    const WindowSettings settings = LoadWindowSettings(WindowSettingsPath(program_dir_));
    ApplySettings(settings);
    ReturnToLeftOff(settings);
    // Both run once here so the commands are right before any signal has fired.
    UpdateRecipeCommands();
    ShowUndo();
    // Installed last, the filter sees every input event of the application and clears
    // outcome_shown_ for this window's own widgets.
    qApp->installEventFilter(this);
}

TfrmMain::~TfrmMain()
{
    // This runs before the child widgets are deleted, so current_settings can still read the
    // splitters, the title list and the page.
    qApp->removeEventFilter(this);
    SaveWindowSettings(WindowSettingsPath(program_dir_), current_settings());
}

void TfrmMain::ApplySettings(const WindowSettings& settings)
{
    // The plain geometry is preferred; the saved geometry blob is used only when it is missing.
    if (settings.normal_geometry.isValid())
        setGeometry(on_screen(settings.normal_geometry));
    else if (!settings.geometry.isEmpty())
        restoreGeometry(settings.geometry);
    if (settings.maximized)
        setWindowState(windowState() | Qt::WindowMaximized);
    // A size of 0 or less, such as one missing from the settings, leaves the built-in size in
    // place.
    if (settings.top_strip > 0)
        top_strip_ = settings.top_strip;
    if (settings.library_width > 0)
        library_width_ = settings.library_width;
    recipe_->SetZoom(settings.zoom);
    SetSearchOptions(settings.search);
}

WindowSettings TfrmMain::current_settings() const
{
    WindowSettings settings;
    // normalGeometry gives the unmaximised place even while the window is maximised.
    settings.normal_geometry = normalGeometry();
    settings.maximized = isMaximized();
    // value(0) gives 0 for a splitter without panes, which ApplySettings then ignores.
    settings.top_strip = Splitter1->sizes().value(0);
    settings.library_width = Splitter2->sizes().value(0);
    settings.zoom = recipe_->zoom();
    settings.search = search_options_;
    settings.book = book_.book().title();
    unsigned position = 0;
    if (titles_->selected_position(position)) {
        settings.has_recipe = true;
        settings.recipe = position;
        const std::string_view title = TitleCaption(book_.record(position));
        // The caption is saved with the position, so ReturnToLeftOff can tell whether that
        // position still holds the same recipe.
        settings.recipe_title = zstring(title.data(), title.size());
    }
    return settings;
}

void TfrmMain::ReturnToLeftOff(const WindowSettings& settings)
{
    // A book or recipe that is gone is not missed: the start stays as it is.
    if (settings.book.empty() || !book_.Open(settings.book))
        return;
    library_->Select(settings.book, book_.book().file_name());
    // Example: with recipe 42 saved as "Pancakes", nothing is selected if the book now has 40
    // records or record 42 has another caption.
    if (settings.has_recipe && settings.recipe < book_.count()
        && TitleCaption(book_.record(settings.recipe)) == settings.recipe_title.str())
        titles_->Select(settings.recipe);
}

void TfrmMain::ConnectDeveloperTools()
{
    developer_tools_ =
        new DeveloperTools(library_folder_, book_, *titles_, prompts_, shell_, program_dir_, *statusBar(), this);
    DeveloperTools* tools = developer_tools_;
    connect(actImportTovinHtml, &QAction::triggered, tools, &DeveloperTools::actImportTovinHtmlExecute);
    connect(actImportRecipeFolder, &QAction::triggered, tools, &DeveloperTools::actImportRecipeFolderExecute);
    connect(actDetectDuplicates, &QAction::triggered, tools, &DeveloperTools::actDetectDuplicatesExecute);
    connect(actDELETE_Duplicates, &QAction::triggered, tools, &DeveloperTools::actDELETE_DuplicatesExecute);
    connect(actDELETE_Record, &QAction::triggered, tools, &DeveloperTools::actDELETE_RecordExecute);
    connect(actRandomSelect, &QAction::triggered, tools, &DeveloperTools::actRandomSelectExecute);
    connect(actExportView, &QAction::triggered, tools, &DeveloperTools::actExportViewExecute);
    connect(actCSVTitleExport, &QAction::triggered, tools, &DeveloperTools::actCSVTitleExportExecute);
    connect(tools, &DeveloperTools::statusMessage, this, &TfrmMain::SetStatusMessage);
    connect(tools, &DeveloperTools::progressMessage, this, &TfrmMain::ShowProgress);
    // The tools' selection is listed with filter_selected, like any other listing.
    connect(tools, &DeveloperTools::selectionMade, this, [this] { ListTitles(filter_selected); });
    connect(tools, &DeveloperTools::libraryChanged, this, [this](const zstring& title) {
        FillLibraryList();
        library_->Select(title);
    });
    // A close asked for during an import is carried out when the import ends.
    connect(tools, &DeveloperTools::importFinished, this, [this] {
        if (close_after_import_)
            close();
    });

    cookbook_ = new CookbookExport(book_, *titles_, prompts_, *this);
    connect(actSaveViewAsCookbook, &QAction::triggered, cookbook_, &CookbookExport::SaveViewAsCookbook);
    connect(cookbook_, &CookbookExport::statusMessage, this, &TfrmMain::SetStatusMessage);
}

void TfrmMain::closeEvent(QCloseEvent* event)
{
    // Closing during an import is refused once and remembered; importFinished then calls close
    // again.
    if (developer_tools_->import_running()) {
        close_after_import_ = true;
        SetStatusMessage("Finishing the import before closing...");
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
}

void TfrmMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // The top strip and the library panel start at their sizes, as
    // described or as the user left them, whatever room the window's
    // layout gave the splitters: growing the window later gives its room
    // to the page, and shares some with the strip. A window shown maximised
    // may reach its size only after it is shown; they are placed again then.
    if (panes_pending_) {
        PlacePanes();
        // A window shown maximised keeps the placement pending, so resizeEvent places the panes
        // again once the maximised size arrives.
        panes_pending_ = isMaximized();
    }
}

void TfrmMain::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // The placement after maximising happens once, and only while the user has not moved a
    // splitter.
    if (panes_pending_ && isVisible() && isMaximized()) {
        PlacePanes();
        panes_pending_ = false;
    }
}

void TfrmMain::PlacePanes()
{
    // Never so large that the page has less than a third of the room.
    auto place = [](QSplitter* splitter, int first, int room) {
        // Example: a 600-pixel Splitter1 with a top strip of 450 gives the strip min(450, 400) =
        // 400, and the page 600 - 400 - handle width; max keeps the page at 0 or more on a tiny
        // window.
        first = std::min(first, room * 2 / 3);
        splitter->setSizes({first, std::max(0, room - first - splitter->handleWidth())});
    };
    place(Splitter1, top_strip_, Splitter1->height());
    place(Splitter2, library_width_, Splitter2->width());
}

void TfrmMain::FormCreate()
{
    // The developer menu stays hidden until actSetDeveloperMode runs.
    mnuListDeveloper->menuAction()->setVisible(false);
    recipe_->ShowPage(BuildWelcomePage());
    library_folder_.CreateFolders();
    FillLibraryList();
    SetViewMode(view_all);
    appearance_->ApplyStored();
}

QAction* TfrmMain::MakeAction(const char* name, const char* category, const char* caption, const char* hint,
                               const char* icon)
{
    auto* action = new QAction(caption, this);
    action->setObjectName(name);
    action->setProperty(category_property, category);
    action->setStatusTip(hint);
    // An empty hint makes the caption the tool-tip, with every '&' removed: "Sort T&itles" gives
    // "Sort Titles".
    action->setToolTip(*hint ? QString(hint) : QString(caption).remove('&'));
    // An empty icon name gives the action no icon.
    if (*icon)
        action->setIcon(QIcon(QString(":/pictures/actions/%1.png").arg(icon)));
    return action;
}

void TfrmMain::BuildActions()
{
    actBookImport = MakeAction("actBookImport", "Library", "&Import...", "Import a new mook into the library.", "import");
    actAbout = MakeAction("actAbout", "Misc", "&About...", "About this program.", "about");
    actVisitTovinWebsite = MakeAction("actVisitTovinWebsite", "Misc", "", "Visit our web sites!", "web");
    // The caption is built here from the site name, because MakeAction takes only a fixed string.
    actVisitTovinWebsite->setText(QString("Visit &") + partner_site_name);
    actBookSearch = MakeAction("actBookSearch", "Library", "Search &book", "Search all pages in book.", "search");
    actBookPagePrint = MakeAction("actBookPagePrint", "Library", "Print Page...", "Send page to the printer.", "print");
    actImportTovinHtml = MakeAction("actImportTovinHtml", "IUO", "&TovinIn...", "", "html");
    actImportRecipeFolder = MakeAction("actImportRecipeFolder", "IUO", "Import a &Folder of Recipe Pages...", "", "html");
    actSearchStringAddSearch = MakeAction("actSearchStringAddSearch", "Library", "&Add to Search...", "Add new search word.", "add");
    actSearchStringRemove = MakeAction("actSearchStringRemove", "Library", "&Remove from Search",
                                        "Remove selected word from search.", "remove");
    actSearchStringEmpty = MakeAction("actSearchStringEmpty", "Library", "&Empty Search", "New search.", "empty");
    actSearchNone = MakeAction("actSearchNone", "Library", "&Show all", "Show all pages.", "all");
    actBookPageFavorite = MakeAction("actBookPageFavorite", "Library", "&Favorite!", "", "favorite");
    actBookPageNotFavorite = MakeAction("actBookPageNotFavorite", "Library", "&Yuk!", "", "yuk");
    actBookShowAllFavorites = MakeAction("actBookShowAllFavorites", "Library", "&Favorites", "Show favorites.", "best");
    actVisitVelmWebsite = MakeAction("actVisitVelmWebsite", "Misc", "", "", "web");
    actVisitVelmWebsite->setText(QString("Visit &") + maker_site_name);
    actVisitFerloWebsite = MakeAction("actVisitFerloWebsite", "Misc", "", "", "web");
    actVisitFerloWebsite->setText(QString("Visit &") + other_product_name);
    actSortTitles = MakeAction("actSortTitles", "Library", "Sort T&itles", "", "sort");
    actSetDeveloperMode = MakeAction("actSetDeveloperMode", "IUO", "actSetDeveloperMode", "", "developer");
    actDetectDuplicates = MakeAction("actDetectDuplicates", "IUO", "act&DetectDuplicates", "", "developer");
    actRandomSelect = MakeAction("actRandomSelect", "IUO", "actRandom&Select", "", "developer");
    actExportView = MakeAction("actExportView", "IUO", "actExport&View", "", "developer");
    actHelpFile = MakeAction("actHelpFile", "Misc", "&Help (Internet)", "", "help");
    actDELETE_Duplicates = MakeAction("actDELETE_Duplicates", "IUO", "actDELETE_Du&plicates", "", "developer");
    actDELETE_Record = MakeAction("actDELETE_Record", "IUO", "actDELETE_&Record", "", "developer");
    actCSVTitleExport = MakeAction("actCSVTitleExport", "IUO", "act&CSVTitleExport", "", "developer");
    actBrowseMailOrPrint = MakeAction("actBrowseMailOrPrint", "Library", "&Browser Print / Mail...",
                                       "Use your broswer to print or email active the page.", "browser");
    actSaveViewAsCookbook = MakeAction("actSaveViewAsCookbook", "Library", "Save View as &Cookbook...",
                                        "Save the listed recipes as a PDF or an EPUB cookbook.", "");
    actPrintView = MakeAction("actPrintView", "Library", "Print Vie&w...",
                               "Print the listed recipes as a cookbook.", "print");
    actChooseCategory = MakeAction("actChooseCategory", "Library", "Choose Ca&tegory...",
                                    "List the recipes of one category.", "");
    set_keys(actChooseCategory, {QKeySequence(Qt::CTRL | Qt::Key_K)});
    // Added to the window so its key works although no menu or button holds the action.
    addAction(actChooseCategory);
    connect(actChooseCategory, &QAction::triggered, this, [this] {
        // Open gives false for a book without categories, and the status says so.
        if (!categories_->Open())
            SetStatusMessage("This book has no categories.");
    });

    // Reached only by its key: it sits in no menu, button or pop-up menu.
    set_keys(actBookPagePrint, QKeySequence::keyBindings(QKeySequence::Print));
    addAction(actBookPagePrint);
    // The menus' entry for it shows the key, which stays actBookPagePrint's:
    // two actions on one key would cancel each other.
    actPagePrint = MakeAction("actPagePrint", "Library", "", "Send page to the printer.", "print");
    actPagePrint->setText("&Print...\t" + QKeySequence(QKeySequence::Print).toString(QKeySequence::NativeText));
    // actPagePrint holds no key itself; its text shows the key after a tab, and triggering it
    // triggers actBookPagePrint.
    connect(actPagePrint, &QAction::triggered, actBookPagePrint, &QAction::trigger);

    actFindTyped = MakeAction("actFindTyped", "Library", "Search as You Type", "Put the cursor in the search field.",
                               "");
    set_keys(actFindTyped, QKeySequence::keyBindings(QKeySequence::Find));
    addAction(actFindTyped);
    connect(actFindTyped, &QAction::triggered, this, [this] {
        // The typed search lists the open book's titles.
        LeaveLibrarySearch();
        words_->field()->setFocus(Qt::ShortcutFocusReason);
        // Everything in the field is selected, so the next keys replace the old text.
        words_->field()->selectAll();
    });
    actFindInLibrary = MakeAction("actFindInLibrary", "Library", "Find in &Library...",
                                   "Find recipes in every book of the library.", "find-library");
    set_keys(actFindInLibrary, {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F)});
    addAction(actFindInLibrary);
    connect(actFindInLibrary, &QAction::triggered, this, &TfrmMain::ShowLibrarySearch);
    actMatchCase = MakeAction("actMatchCase", "Library", "Match &Case", "Letter case counts in the search.", "");
    actMatchAllWords = MakeAction("actMatchAllWords", "Library", "Match All &Words",
                                   "List only recipes that hold every search word.", "");
    for (QAction* option : {actMatchCase, actMatchAllWords}) {
        option->setCheckable(true);
        connect(option, &QAction::triggered, this, [this] {
            // Both check marks are read on each change, so one option cannot be lost when the
            // other is set.
            SetSearchOptions({actMatchCase->isChecked(), actMatchAllWords->isChecked()});
        });
    }
    // These show the built-in options; ApplySettings sets the saved ones later through
    // SetSearchOptions.
    actMatchCase->setChecked(search_options_.match_case);
    actMatchAllWords->setChecked(search_options_.match_all);

    actZoomIn = MakeAction("actZoomIn", "Library", "Larger Text", "Make the page's text larger.", "");
    // Ctrl+= is added beside the standard ZoomIn keys.
    set_keys(actZoomIn, QKeySequence::keyBindings(QKeySequence::ZoomIn) << QKeySequence(Qt::CTRL | Qt::Key_Equal));
    actZoomOut = MakeAction("actZoomOut", "Library", "Smaller Text", "Make the page's text smaller.", "");
    set_keys(actZoomOut, QKeySequence::keyBindings(QKeySequence::ZoomOut));
    actZoomReset = MakeAction("actZoomReset", "Library", "Normal Text Size", "The page's text at its usual size.", "");
    set_keys(actZoomReset, {QKeySequence(Qt::CTRL | Qt::Key_0)});
    addActions({actZoomIn, actZoomOut, actZoomReset});
    // The zoom moves one step at a time, and 0 is the usual size, as the reset sets it.
    connect(actZoomIn, &QAction::triggered, this, [this] { recipe_->SetZoom(recipe_->zoom() + 1); });
    connect(actZoomOut, &QAction::triggered, this, [this] { recipe_->SetZoom(recipe_->zoom() - 1); });
    connect(actZoomReset, &QAction::triggered, this, [this] { recipe_->SetZoom(0); });

    // The views and the marks, from the keyboard: the keys are shown in
    // the menus and the tool-tips.
    set_keys(actSearchNone, {QKeySequence(Qt::CTRL | Qt::Key_1)});
    set_keys(actBookSearch, {QKeySequence(Qt::CTRL | Qt::Key_2)});
    set_keys(actBookShowAllFavorites, {QKeySequence(Qt::CTRL | Qt::Key_3)});
    set_keys(actBookPageFavorite, {QKeySequence(Qt::CTRL | Qt::Key_D)});
    set_keys(actBookPageNotFavorite, {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D)});

    actQuit = MakeAction("actQuit", "Misc", "&Quit", "Close the program.", "");
    // Ctrl+Q on every platform: not every desktop's key scheme has a Quit key.
    set_keys(actQuit, {QKeySequence(Qt::CTRL | Qt::Key_Q)});
    // close goes through closeEvent, so Quit during an import waits for it too.
    connect(actQuit, &QAction::triggered, this, &QWidget::close);
    actUndo = MakeAction("actUndo", "Library", "&Undo", "Undo the last deletion of records.", "");
    set_keys(actUndo, QKeySequence::keyBindings(QKeySequence::Undo));
    connect(actUndo, &QAction::triggered, this, &TfrmMain::actUndoExecute);
    actPrintPreview = MakeAction("actPrintPreview", "Library", "Print Pre&view...",
                                 "See the page as the printer will print it.", "print");
    connect(actPrintPreview, &QAction::triggered, this, &TfrmMain::actPrintPreviewExecute);

    connect(actBookPagePrint, &QAction::triggered, this, &TfrmMain::actBookPagePrintExecute);
    connect(actBookImport, &QAction::triggered, this, &TfrmMain::actBookImportExecute);
    connect(actAbout, &QAction::triggered, this, &TfrmMain::actAboutExecute);
    connect(actSetDeveloperMode, &QAction::triggered, this, &TfrmMain::actSetDeveloperModeExecute);
    connect(actSearchStringAddSearch, &QAction::triggered, this, &TfrmMain::actSearchStringAddSearchExecute);
    connect(actSearchStringRemove, &QAction::triggered, this, &TfrmMain::actSearchStringRemoveExecute);
    connect(actSearchStringEmpty, &QAction::triggered, this, &TfrmMain::actSearchStringEmptyExecute);
    connect(actSearchNone, &QAction::triggered, this, &TfrmMain::actSearchNoneExecute);
    connect(actBookSearch, &QAction::triggered, this, &TfrmMain::actBookSearchExecute);
    connect(actBookPageFavorite, &QAction::triggered, this, &TfrmMain::actBookPageFavoriteExecute);
    connect(actBookPageNotFavorite, &QAction::triggered, this, &TfrmMain::actBookPageNotFavoriteExecute);
    connect(actBookShowAllFavorites, &QAction::triggered, this, &TfrmMain::actBookShowAllFavoritesExecute);
    connect(actSortTitles, &QAction::triggered, this, &TfrmMain::actSortTitlesExecute);
    connect(actBrowseMailOrPrint, &QAction::triggered, this, &TfrmMain::actBrowseMailOrPrintExecute);
    connect(actPrintView, &QAction::triggered, this, &TfrmMain::actPrintViewExecute);
    connect(actHelpFile, &QAction::triggered, this, [this] { shell_.open_url(help_page_address); });
    connect(actVisitTovinWebsite, &QAction::triggered, this, [this] { shell_.open_url(partner_site_address); });
    connect(actVisitVelmWebsite, &QAction::triggered, this, [this] { shell_.open_url(maker_site_address); });
    connect(actVisitFerloWebsite, &QAction::triggered, this, [this] { shell_.open_url(other_product_address); });
}

void TfrmMain::BuildPanels()
{
    auto* Panel1 = look::make_panel("Panel1", this);
    Panel1->setFrameShape(QFrame::NoFrame);
    setCentralWidget(Panel1);

    // Top strip: view buttons, search words and the title list.
    auto* Panel3 = look::make_panel("Panel3", nullptr);
    // The top strip keeps at least 60 pixels, whatever the splitter is set to.
    Panel3->setMinimumHeight(60);
    auto* top = new QHBoxLayout(Panel3);
    top->setContentsMargins(4, 3, 4, 3);
    top->setSpacing(4);
    // The words panel holds the buttons for these six actions.
    words_ = new SearchWordsPanel({actSearchNone, actBookSearch, actBookShowAllFavorites, actSearchStringAddSearch,
                                   actSearchStringRemove, actSearchStringEmpty},
                                  Panel3);
    // The words take a share of a wider strip, the title list the rest.
    top->addWidget(words_, 1);
    connect(words_->field(), &SearchField::wordEntered, this, &TfrmMain::TypedWordEntered);
    // Find in Library, by the search field.
    auto* find_in_library = look::make_button("spbtnFindInLibrary", "", "", Panel3);
    // The button copies the action's tool-tip and icon, so it must be made after BuildActions.
    find_in_library->setToolTip(actFindInLibrary->toolTip());
    find_in_library->setIcon(actFindInLibrary->icon());
    find_in_library->setFixedSize(24, 24);
    connect(find_in_library, &QToolButton::clicked, actFindInLibrary, &QAction::trigger);
    auto* find_column = new QVBoxLayout;
    find_column->addWidget(find_in_library);
    find_column->addStretch();
    top->addLayout(find_column);
    auto* title_column = new QVBoxLayout;
    title_column->setSpacing(2);
    categories_ = new CategoryPanel(book_, Panel3);
    title_column->addWidget(categories_);
    connect(categories_, &CategoryPanel::categoryChosen, this, &TfrmMain::ListCategory);
    connect(categories_, &CategoryPanel::allChosen, this, &TfrmMain::actSearchNoneExecute);
    titles_ = new TitlePanel(book_, Panel3);
    // TypedSearch lists into titles_, so it is made after the title panel.
    typed_ = new TypedSearch(book_, *titles_, this);
    connect(words_->field(), &SearchField::searchChanged, typed_, &TypedSearch::Type);
    // The status from before the typing is kept, so wentBack can restore it.
    connect(typed_, &TypedSearch::began, this, [this] { before_typing_ = {status_mode(), status_message()}; });
    connect(typed_, &TypedSearch::listed, this, &TfrmMain::ShowTypedListing);
    connect(typed_, &TypedSearch::wentBack, this, [this] {
        status_panels_[0]->setText(before_typing_.mode);
        status_panels_[1]->setText(before_typing_.message);
        // A restored listing with nothing selected gets the start page, without the favourite
        // mark.
        if (!titles_->has_selection()) {
            recipe_->ShowPage(BuildWelcomePage(library_empty_));
            recipe_->ShowFavorite(false);
        }
    });
    connect(typed_, &TypedSearch::counted, words_, &SearchWordsPanel::SetCounts);
    connect(typed_, &TypedSearch::countsWanted, this, &TfrmMain::RequestMissingCounts);
    connect(titles_, &TitlePanel::escapePressed, this, [this] {
        // Escape ends only a typed search; otherwise it does nothing here.
        if (typed_->typing())
            EndTypedSearch(TypedSearch::Ending::go_back);
    });
    library_search_ = new LibrarySearchPanel(library_folder_, program_dir_, Panel3);
    // The stack holds the title list and the library search in the same place; ShowLibrarySearch
    // and LeaveLibrarySearch switch between them.
    title_stack_ = new QStackedWidget(Panel3);
    title_stack_->addWidget(titles_);
    title_stack_->addWidget(library_search_);
    title_column->addWidget(title_stack_, 1);
    top->addLayout(title_column, 4);
    connect(library_search_, &LibrarySearchPanel::resultChosen, this, &TfrmMain::OpenLibraryResult);
    connect(library_search_, &LibrarySearchPanel::closed, this, &TfrmMain::LeaveLibrarySearch);
    connect(library_search_, &LibrarySearchPanel::statusMessage, this,
            [this](const QString& text) { status_panels_[1]->setText(text); });
    connect(library_search_, &LibrarySearchPanel::progressMessage, this,
            [this](const QString& text) { ShowProgress(zstring(text.toStdString())); });
    connect(titles_, &TitlePanel::titleChosen, this, &TfrmMain::lvTitlesClick);
    connect(titles_, &TitlePanel::exportRequested, actBrowseMailOrPrint, &QAction::trigger);

    // library_ and recipe_ get no parent here; the splitters below take them.
    library_ = new LibraryPanel(library_folder_);
    connect(library_, &LibraryPanel::bookChosen, this, &TfrmMain::OpenBookNamed);
    connect(library_, &LibraryPanel::booksChanged, this, &TfrmMain::FillLibraryList);

    recipe_ = new RecipePanel(book_);
    connect(recipe_, &RecipePanel::bookPictureClicked, this, &TfrmMain::icCategoryClick);
    connect(recipe_, &RecipePanel::linkClicked, this, &TfrmMain::OpenPageLink);
    connect(recipe_, &RecipePanel::exportRequested, actBrowseMailOrPrint, &QAction::trigger);

    // A larger window gives its room to the title list and the page.
    Splitter2 = new QSplitter(Qt::Horizontal);
    Splitter2->setObjectName("Splitter2");
    Splitter2->addWidget(library_);
    Splitter2->addWidget(recipe_);
    // The library pane keeps its width as the window grows, and the page takes the extra room; the
    // top strip takes one part in three of the extra height.
    Splitter2->setStretchFactor(0, 0);
    Splitter2->setStretchFactor(1, 1);
    // These are only starting sizes; PlacePanes sets the real ones once the window is shown.
    Splitter2->setSizes({library_width_, 448});

    Splitter1 = new QSplitter(Qt::Vertical);
    Splitter1->setObjectName("Splitter1");
    Splitter1->addWidget(Panel3);
    Splitter1->addWidget(Splitter2);
    Splitter1->setStretchFactor(0, 1);
    Splitter1->setStretchFactor(1, 2);
    Splitter1->setSizes({top_strip_, 250});
    // Where the user puts them, they stay.
    for (QSplitter* splitter : {Splitter1, Splitter2})
        connect(splitter, &QSplitter::splitterMoved, this, [this] { panes_pending_ = false; });
    auto* client = new QVBoxLayout(Panel1);
    client->setContentsMargins(0, 0, 0, 0);
    client->addWidget(Splitter1);

    for (int n = 0; n < 2; ++n) {
        status_panels_[n] = new StatusText(this);
        status_panels_[n]->setObjectName(QString("StatusPanel%1").arg(n));
    }
    // The mode panel has a fixed width, and the message panel takes the rest of the bar.
    status_panels_[0]->setFixedWidth(80);
    statusBar()->setObjectName("StatusBar1");
    statusBar()->setSizeGripEnabled(false);
    statusBar()->addWidget(status_panels_[0]);
    statusBar()->addWidget(status_panels_[1], 1);

    // Appearance colours the window and the listed panels and captions.
    appearance_ = new Appearance(*this, options_.options(),
                                 {library_, Panel3, recipe_->caption(), library_->caption()});
}

void TfrmMain::BuildMenus()
{
    QMenuBar* MainMenu1 = menuBar();
    MainMenu1->setObjectName("MainMenu1");

    QMenu* file = MainMenu1->addMenu("&File");
    file->addActions({actBookImport, actSaveViewAsCookbook});
    file->addSeparator();
    file->addAction(actQuit);

    MainMenu1->addMenu("&Edit")->addAction(actUndo);

    // The menu is added now but hidden by FormCreate.
    mnuListDeveloper = MainMenu1->addMenu("&Developer");
    mnuListDeveloper->setObjectName("mnuListDeveloper");
    mnuListDeveloper->addActions(
        {actImportTovinHtml, actImportRecipeFolder, actDetectDuplicates, actRandomSelect, actExportView});
    mnuListDeveloper->addSeparator();
    mnuListDeveloper->addActions({actDELETE_Record, actDELETE_Duplicates});
    mnuListDeveloper->addSeparator();
    mnuListDeveloper->addAction(actCSVTitleExport);

    QMenu* book = MainMenu1->addMenu("&Book");
    QMenu* search = book->addMenu("&Search");
    search->addActions({actSearchNone, actSearchStringAddSearch, actSearchStringRemove, actSearchStringEmpty,
                        actBookSearch});
    book->addActions({actBookShowAllFavorites, actChooseCategory, actFindInLibrary});
    book->addSeparator();
    book->addActions({actMatchCase, actMatchAllWords});

    QMenu* page = MainMenu1->addMenu("Pa&ge");
    page->addActions({actBrowseMailOrPrint, actBookPageFavorite, actBookPageNotFavorite});
    page->addSeparator();
    page->addActions({actPagePrint, actPrintPreview, actPrintView});

    appearance_->AddMenuItems(*MainMenu1->addMenu("O&ptions"));

    QMenu* help = MainMenu1->addMenu("&Help");
    help->addActions({actAbout, actHelpFile});
    help->addSeparator();
    help->addActions({actVisitTovinWebsite, actVisitVelmWebsite, actVisitFerloWebsite});

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    PopupMenu1->addActions(
        {actBrowseMailOrPrint, actBookPageFavorite, actBookPageNotFavorite, actSortTitles, actSaveViewAsCookbook});
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(actPagePrint);
    // The title list and the page share one pop-up menu, shown where each asks for it.
    connect(titles_, &TitlePanel::menuRequested, PopupMenu1, [this](const QPoint& at) { PopupMenu1->popup(at); });
    connect(recipe_, &RecipePanel::menuRequested, PopupMenu1, [this](const QPoint& at) { PopupMenu1->popup(at); });
}

bool TfrmMain::hints_shown() const
{
    return appearance_->hints_shown();
}

void TfrmMain::SetStatusMessage(const zstring& text)
{
    status_panels_[1]->setText(display_text(text));
    // Once an outcome is shown, progress text no longer overwrites it until the user clicks or
    // presses a key in this window.
    outcome_shown_ = true;
}

void TfrmMain::ShowProgress(const zstring& text)
{
    if (!outcome_shown_)
        status_panels_[1]->setText(display_text(text));
}

bool TfrmMain::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress) {
        const auto* widget = qobject_cast<QWidget*>(watched);
        // The filter sees events from every window of the application; only those of this window
        // clear the flag, so input in a dialog leaves the outcome on show.
        if (widget && widget->window() == this)
            outcome_shown_ = false;
    }
    return QMainWindow::eventFilter(watched, event);
}

QString TfrmMain::status_mode() const
{
    return status_panels_[0]->text();
}

QString TfrmMain::status_message() const
{
    return status_panels_[1]->text();
}

const zstring& TfrmMain::viewer_html() const
{
    return recipe_->page();
}

void TfrmMain::ShowWelcomePage()
{
    // The title list is cleared along with the page, so no row stays selected without its page.
    titles_->Clear();
    recipe_->ShowPage(BuildWelcomePage(library_empty_));
    // No recipe is shown, so none is shown as a favourite.
    recipe_->ShowFavorite(false);
}

void TfrmMain::FillLibraryList()
{
    // The start page says how to add a book while the library has none.
    const bool start_page_shown = recipe_->page() == BuildWelcomePage(library_empty_);
    const bool was_empty = library_empty_;
    library_empty_ = !library_->Fill();
    // Only the status this method wrote itself is replaced by the item count once the library has
    // books again.
    if (library_empty_)
        SetStatusMessage(library_empty_message);
    else if (was_empty && status_message() == library_empty_message)
        ShowItemCount();
    // The open book stays the one marked in the list.
    library_->Select(book_.book().title(), book_.book().file_name());
    if (start_page_shown)
        recipe_->ShowPage(BuildWelcomePage(library_empty_));
}

void TfrmMain::OpenBookNamed(const zstring& title, const zstring& file_name)
{
    if (!book_.Open(title, file_name)) {
        // A book that cannot be opened may have gone from the folder, so the library list is
        // refilled before the error is shown.
        FillLibraryList();
        SetStatusMessage("Error: Book not found!");
        prompts_.message_box("Error: Book not found!");
    }
}

void TfrmMain::BookReplaced()
{
    words_->ClearCounts();
    categories_->ShowAll();
    categories_->Refill();
    ListTitles(filter_all);
    SetViewMode(view_all);
    // The damage message comes after SetViewMode, whose item count would overwrite it.
    if (book_.book().damaged())
        SetStatusMessage(damaged_book_message(book_.count()));
}

void TfrmMain::BookReadAgain()
{
    words_->ClearCounts();
    const zstring category = categories_->chosen();
    categories_->Refill();
    // The category is listed again only if the refilled list still holds it under the same name.
    if (!category.empty() && categories_->chosen() == category) {
        ListCategory(category);
    } else if (!category.empty()) {
        // The category is gone from the book.
        ListTitles(filter_all);
        SetViewMode(view_all);
    } else {
        const QString mode = status_mode();
        // The mode text and the colour are taken before ListTitles and put back after it, so the
        // relisted titles look as they did.
        const QColor colour = titles_->colour();
        ListTitles(listed_filter_);
        titles_->SetColour(colour);
        status_panels_[0]->setText(mode);
        ShowItemCount();
    }
    if (!place_.shown)
        return;
    // The same position when it still holds that title, else the first
    // listed recipe of that title.
    const std::vector<unsigned> listed = titles_->listed_positions();
    const auto titled = [this](unsigned position) { return TitleCaption(book_.record(position)) == place_.title.str(); };
    // Example: with position 12 saved as "Soup", position 12 is selected again if it still holds
    // "Soup" and is listed; otherwise the first listed record captioned "Soup" is selected.
    if (place_.position < book_.count() && titled(place_.position) && titles_->Select(place_.position))
        return;
    const auto found = std::find_if(listed.begin(), listed.end(), titled);
    if (found != listed.end())
        titles_->Select(*found);
}

void TfrmMain::OpenPageLink(const zstring& address)
{
    const QUrl url(display_text(address));
    // Only http, https and mailto links go to the shell; any other link only names itself in the
    // status.
    if (url.scheme() == "http" || url.scheme() == "https" || url.scheme() == "mailto") {
        shell_.open_url(address);
        return;
    }
    SetStatusMessage(zstring("Only web links open from a page: ") + address);
}

void TfrmMain::icCategoryClick()
{
    // The book whose recipes are listed, whatever row the library has selected.
    if (!book_.book().title().empty())
        prompts_.show_book(book_.book().title(), book_.book().icon_number());
}

void TfrmMain::actBookImportExecute()
{
    zstring path;
    if (!prompts_.open_file(path))
        return;
    File source;
    // The name is checked before the library is touched, so an invalid path imports nothing.
    if (!source.set_name(path)) {
        SetStatusMessage("Invalid file name.");
        prompts_.message_box("Invalid file name.");
        return;
    }
    zstring error;
    zstring title;
    if (!library_folder_.ImportBook(path, error, &title)) {
        SetStatusMessage(error);
        prompts_.message_box(error);
        return;
    }
    FillLibraryList();
    SetStatusMessage(zstring("The book \"") + title + "\" was imported into the library.");
}

void TfrmMain::StartListing()
{
    // The typed search ends as replaced, so an outcome still running cannot overwrite the new
    // listing.
    EndTypedSearch(TypedSearch::Ending::replaced);
    ShowWelcomePage();
    // The book's picture stays on show until a title is chosen.
    recipe_->ShowBookPicture(book_.book().icon_number());
}

void TfrmMain::ListTitles(TitleFilter filter)
{
    // Kept so BookReadAgain can list the same way after the records are read again.
    listed_filter_ = filter;
    StartListing();
    categories_->ShowAll();
    const Array<zstring> words = words_->words();
    std::vector<unsigned> counts;
    titles_->List(book_.Listed(filter, words, search_options_, &counts));
    // Only a search listing's counts belong to the words; the other filters then ask for the
    // counts still missing.
    if (filter == filter_search)
        words_->SetCounts(words, counts);
    RequestMissingCounts();
}

void TfrmMain::ListCategory(const zstring& name)
{
    StartListing();
    titles_->List(book_.Listed(::Listing::Category(name)));
    RequestMissingCounts();
    titles_->SetColour(look::peach);
    status_panels_[0]->setText(category_mode);
    // The status is set after List, so row_count counts the new rows: "  Viewing 12 items in
    // Soups."
    status_panels_[1]->setText(QString("  Viewing %1 items in %2.").arg(titles_->row_count()).arg(display_text(name)));
}

void TfrmMain::SetViewMode(std::uint8_t mode)
{
    // names is indexed by the mode, so the view constants must run from 0 in the order search,
    // all, best; any higher mode shows a blank.
    static const char* const names[] = {"   SEARCH", "   ALL", "   BEST"};
    // Any other mode gets the application's usual base colour.
    QColor colour = QApplication::palette().color(QPalette::Base);
    if (mode == view_search)
        colour = look::yellow;
    else if (mode == view_all)
        colour = look::aqua;
    else if (mode == view_best)
        colour = look::lime;
    titles_->SetColour(colour);
    status_panels_[0]->setText(mode <= view_best ? names[mode] : " ");
    ShowItemCount();
}

void TfrmMain::ShowItemCount()
{
    // row_count first adds any rows still waiting, so the count includes records just appended.
    status_panels_[1]->setText(QString("  Viewing %1 items.").arg(titles_->row_count()));
}

bool TfrmMain::selected_position(unsigned& position) const
{
    return titles_->selected_position(position);
}

void TfrmMain::lvTitlesClick()
{
    // No selection shows one page, and a selection whose record is gone shows another.
    if (!titles_->has_selection()) {
        recipe_->ShowPage(recipe_not_available_page);
        return;
    }
    unsigned position = 0;
    if (!titles_->selected_position(position)) {
        recipe_->ShowPage(book_not_loaded_page);
        return;
    }
    recipe_->ShowFavorite(book_.shows_favorite(position));
    recipe_->ShowRecord(position);
}

void TfrmMain::actSearchStringAddSearchExecute()
{
    zstring word;
    prompts_.input_text("Search", "Include recipes containing:", word);
    // An empty word, from a cancelled or empty prompt, adds nothing.
    if (!word.empty()) {
        words_->Add(word);
        RequestMissingCounts();
    }
}

void TfrmMain::actSearchStringRemoveExecute()
{
    // Nothing was removed, so the listing stays.
    if (!words_->RemoveSelected())
        return;
    if (words_->words().count() == 0) {
        // Every title is listed again; the view mode stays, the count follows.
        ListTitles(filter_unfiltered);
        ShowItemCount();
    }
}

void TfrmMain::actSearchStringEmptyExecute()
{
    words_->Clear();
    ListTitles(filter_all);
    SetViewMode(view_all);
}

void TfrmMain::actSearchNoneExecute()
{
    ListTitles(filter_all);
    SetViewMode(view_all);
}

void TfrmMain::actBookSearchExecute()
{
    // Without search words, searching lists every title in the all view.
    if (words_->words().count() == 0) {
        ListTitles(filter_unfiltered);
        SetViewMode(view_all);
        return;
    }
    ListTitles(filter_search);
    SetViewMode(view_search);
}

void TfrmMain::MarkSelectedRecord(const char* mark)
{
    unsigned position = 0;
    if (!titles_->selected_position(position))
        return;
    zstring message;
    // The page is shown again whether or not the mark was saved, so its favourite mark matches the
    // book.
    const bool saved = book_.SetFavorite(position, mark, message);
    lvTitlesClick();
    if (!saved) {
        SetStatusMessage(message);
        return;
    }
    const std::string_view title = TitleCaption(book_.record(position));
    const zstring quoted = zstring("\"") + zstring(title.data(), title.size()) + "\"";
    // "1" is the favourite mark and anything else is taken as Yuk!
    SetStatusMessage(quoted + (*mark == '1' ? " marked as a favorite." : " marked Yuk!, not a favorite."));
}

void TfrmMain::UpdateRecipeCommands()
{
    unsigned position = 0;
    const bool shown = titles_->selected_position(position);
    // These commands act on the selected record, so they are enabled only while one is selected;
    // the title panel's selectionChanged and model resets call this.
    for (QAction* command :
         {actBookPageFavorite, actBookPageNotFavorite, actBookPagePrint, actPagePrint, actPrintPreview, actDELETE_Record})
        command->setEnabled(shown);
}

void TfrmMain::ShowUndo()
{
    const zstring& name = book_.undo_name();
    // An empty undo name means nothing is left to undo.
    actUndo->setEnabled(!name.empty());
    actUndo->setText(name.empty() ? QString("&Undo") : QString("&Undo ") + display_text(name));
}

void TfrmMain::actUndoExecute()
{
    const zstring name = book_.undo_name();
    zstring message;
    // A message after a successful undo is shown in place of the usual one.
    if (!book_.Undo(message) || !message.empty()) {
        SetStatusMessage(message);
        return;
    }
    SetStatusMessage(name + " undone: the book is as it was before.");
}

void TfrmMain::actBookPageFavoriteExecute()
{
    MarkSelectedRecord("1");
}

void TfrmMain::actBookPageNotFavoriteExecute()
{
    MarkSelectedRecord("0");
}

void TfrmMain::actBookShowAllFavoritesExecute()
{
    ListTitles(filter_best);
    SetViewMode(view_best);
}

void TfrmMain::actSortTitlesExecute()
{
    titles_->Sort();
}

void TfrmMain::actAboutExecute()
{
    // The About dialog can turn developer mode on.
    if (prompts_.run_about() == Prompts::DialogResult::developer)
        actSetDeveloperMode->trigger();
}

void TfrmMain::actSetDeveloperModeExecute()
{
    mnuListDeveloper->menuAction()->setVisible(true);
    update();
}

void TfrmMain::actBrowseMailOrPrintExecute()
{
    unsigned position = 0;
    const bool shown = titles_->selected_position(position);
    // With no recipe selected, the start page is exported instead.
    const zstring page = shown ? book_.page(position, recipe_->scale_of(position)) : BuildWelcomePage(library_empty_);
    zstring path;
    if (!WriteBrowserExport(page, shown, path)) {
        prompts_.message_box(browser_export_refused_message);
        return;
    }
    if (!shell_.open_local_file(path))
        SetStatusMessage(zstring("No program could open the page written to ") + path + ".");
}

void TfrmMain::actBookPagePrintExecute()
{
    unsigned position = 0;
    if (!titles_->selected_position(position))
        return;
    // The lambda captures by reference, which holds because PrintThroughDriver calls it before
    // returning.
    PrintThroughDriver([&](zstring& error) {
        return PrintRecord(ScaledRecord(book_.record(position), recipe_->scale_of(position)), print_runner_,
                           program_dir_, error);
    });
}

void TfrmMain::actPrintPreviewExecute()
{
    unsigned position = 0;
    if (!titles_->selected_position(position))
        return;
    const PrintRequest preview = RecipePrintPreview(ScaledRecord(book_.record(position), recipe_->scale_of(position)));
    // Accepting the preview prints the selected record through the same path as the Print command.
    if (prompts_.run_print_preview(preview) == Prompts::DialogResult::ok)
        actBookPagePrint->trigger();
}

void TfrmMain::actPrintViewExecute()
{
    unsigned shown = 0;
    // The cookbook takes the shown recipe's scale, or 1 when none is selected.
    const double scale = titles_->selected_position(shown) ? recipe_->scale_of(shown) : 1;
    const ListedRecipes recipes(book_.book(), titles_->listed_positions(), shown, scale);
    if (recipes.count() == 0) {
        SetStatusMessage("There are no recipes listed to print.");
        return;
    }
    PrintThroughDriver([&](zstring& error) {
        return PrintCookbook(recipes, display_text(book_.book().title()), book_.book().icon_number(), print_runner_,
                             program_dir_, error);
    });
}

void TfrmMain::PrintThroughDriver(const std::function<bool(zstring& error)>& print)
{
    // The window waits for the driver and takes no input meanwhile: clicks
    // made on it then are dropped, never played back once the driver's
    // dialog is gone.
    setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    zstring error;
    const bool printed = print(error);
    QApplication::restoreOverrideCursor();
    // Events that came in while the driver ran are handled here, while the window is still
    // disabled, so they are dropped before input is enabled again.
    QCoreApplication::processEvents();
    setEnabled(true);
    if (!printed)
        prompts_.message_box(zstring("Unable to print. ") + error);
}

void TfrmMain::TypedWordEntered(const zstring& word)
{
    // Adding a word returns to all categories before the word joins the list.
    categories_->ShowAll();
    words_->Add(word);
    // What the typing listed stays, and the typing is over, with nothing
    // to go back to.
    EndTypedSearch(TypedSearch::Ending::kept);
    RequestMissingCounts();
}

void TfrmMain::ShowTypedListing(bool shown_kept)
{
    SetViewMode(view_search);
    // Each keystroke lists anew: the start page is drawn again only when
    // another page was shown.
    if (!shown_kept && recipe_->page() != BuildWelcomePage(library_empty_)) {
        recipe_->ShowPage(BuildWelcomePage(library_empty_));
        recipe_->ShowFavorite(false);
    }
}

void TfrmMain::EndTypedSearch(TypedSearch::Ending ending)
{
    // The field is emptied before the typed search ends.
    words_->field()->ClearQuietly();
    typed_->End(ending);
}

void TfrmMain::SetSearchOptions(const SearchOptions& options)
{
    // Counts depend on letter case, so a change of case drops them and RequestMissingCounts below
    // asks again.
    if (options.match_case != search_options_.match_case)
        words_->ClearCounts();
    search_options_ = options;
    actMatchCase->setChecked(options.match_case);
    actMatchAllWords->setChecked(options.match_all);
    // A typed search follows the options at once; the others at the next search.
    typed_->SetOptions(options);
    RequestMissingCounts();
}

void TfrmMain::RequestMissingCounts()
{
    // Only the words that have no count yet are counted.
    typed_->Count(words_->words_without_count());
}

void TfrmMain::ShowLibrarySearch()
{
    // Only the first call saves the status and the open book's file and switches the stack; later
    // calls start the search again.
    if (!before_library_search_) {
        // The typed search returns to its listing first, so the saved status is the listing's.
        EndTypedSearch(TypedSearch::Ending::go_back);
        before_library_search_ = BeforeLibrarySearch{status_mode(), status_message(), book_.book().file_name()};
        title_stack_->setCurrentWidget(library_search_);
        status_panels_[0]->setText("   LIBRARY");
        status_panels_[1]->setText(library_search_->status());
    }
    library_search_->Start();
}

void TfrmMain::LeaveLibrarySearch()
{
    if (!before_library_search_)
        return;
    const BeforeLibrarySearch before = *before_library_search_;
    before_library_search_.reset();
    title_stack_->setCurrentWidget(titles_);
    titles_->setFocus();
    // The listing from before, unless a result opened another book: then
    // that book's listing, with the recipe shown.
    if (book_.is(before.book)) {
        status_panels_[0]->setText(before.mode);
        status_panels_[1]->setText(before.message);
    } else {
        SetViewMode(view_all);
    }
}

void TfrmMain::OpenLibraryResult(const LibraryHit& hit, const std::set<std::string>& stems)
{
    if (!book_.is(zstring(hit.book_path))) {
        // If the book cannot be opened, the library list is refilled, as it may no longer hold
        // that book.
        if (!book_.Open(hit.book_title, zstring(hit.book_path))) {
            FillLibraryList();
            SetStatusMessage("Error: Book not found!");
            return;
        }
        library_->Select(hit.book_title, zstring(hit.book_path));
    }
    // The book may have changed since the search: the recipe must still
    // be where the index has it.
    if (hit.position >= book_.count() || TitleCaption(book_.record(hit.position)) != hit.title.str()) {
        SetStatusMessage("The book has changed since the search; search again.");
        return;
    }
    const std::vector<unsigned> listed = titles_->listed_positions();
    // A hit outside the listing lists every title, so its row can be selected.
    if (std::find(listed.begin(), listed.end(), hit.position) == listed.end())
        ListTitles(filter_all);
    // The found words are marked before the page is shown, so the page shows them.
    book_.MarkFound(hit.position, FoundWords(book_.record(hit.position), stems));
    // Choosing the row shows its page, unless it is chosen already.
    unsigned shown = 0;
    // Selecting a row that is already selected changes no selection and shows no page, so the page
    // is shown directly.
    if (titles_->selected_position(shown) && shown == hit.position)
        lvTitlesClick();
    else
        titles_->Select(hit.position);
    // The status goes back to the library search's own, after the listing and any relisting have
    // written theirs.
    status_panels_[0]->setText("   LIBRARY");
    status_panels_[1]->setText(library_search_->status());
}
