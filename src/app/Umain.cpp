#include "Umain.h"

#include "AppFonts.h"
#include "Appearance.h"
#include "BookRecipes.h"
#include "BrowserExport.h"
#include "CategoryPanel.h"
#include "CookbookExport.h"
#include "DeveloperTools.h"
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
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const char* const category_property = "category";
const char* const category_mode = "   CATEGORY";
// How long the counts of the words wait for the records an import adds.
constexpr int counts_delay_ms = 300;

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

    BuildActions();
    BuildPanels();
    BuildMenus();
    ConnectDeveloperTools();
    connect(&book_, &OpenBook::replaced, this, &TfrmMain::BookReplaced);
    connect(&book_, &OpenBook::readingAgain, this, [this] {
        place_ = Place();
        place_.shown = titles_->selected_position(place_.position);
        if (place_.shown)
            place_.title = zstring(std::string(TitleCaption(book_.record(place_.position))));
    });
    connect(&book_, &OpenBook::readAgain, this, &TfrmMain::BookReadAgain);
    connect(&book_, &OpenBook::changedOnDisk, this, [this] { SetStatusMessage(book_changed_message); });
    connect(&book_, &OpenBook::appended, titles_, &TitlePanel::Append);
    connect(&book_, &OpenBook::searched, this, &TfrmMain::BackgroundSearchFinished);
    counts_timer_ = new QTimer(this);
    counts_timer_->setSingleShot(true);
    counts_timer_->setInterval(counts_delay_ms);
    connect(counts_timer_, &QTimer::timeout, this, &TfrmMain::RequestMissingCounts);
    connect(&book_, &OpenBook::appended, this, [this](unsigned position) {
        // Going back from a typed search keeps the new record listed too.
        if (before_typing_)
            before_typing_->positions.push_back(position);
        words_->ClearCounts();
        counts_timer_->start();
        categories_->RefillSoon();
    });
    connect(&book_, &OpenBook::marked, titles_, &TitlePanel::MarkChanged);

    // The client area (everything under the menu bar) starts at 600 by 373;
    // the window can be resized.
    resize(600, 373 + menuBar()->sizeHint().height());
    setMinimumSize(480, 300);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    FormCreate();
    const WindowSettings settings = LoadWindowSettings(WindowSettingsPath(program_dir_));
    ApplySettings(settings);
    ReturnToLeftOff(settings);
    qApp->installEventFilter(this);
}

TfrmMain::~TfrmMain()
{
    qApp->removeEventFilter(this);
    SaveWindowSettings(WindowSettingsPath(program_dir_), current_settings());
}

void TfrmMain::ApplySettings(const WindowSettings& settings)
{
    if (!settings.geometry.isEmpty())
        restoreGeometry(settings.geometry);
    if (!settings.top_splitter.isEmpty())
        top_strip_placed_ = Splitter1->restoreState(settings.top_splitter);
    if (!settings.side_splitter.isEmpty())
        Splitter2->restoreState(settings.side_splitter);
    recipe_->SetZoom(settings.zoom);
    SetSearchOptions(settings.search);
}

WindowSettings TfrmMain::current_settings() const
{
    WindowSettings settings;
    settings.geometry = saveGeometry();
    settings.top_splitter = Splitter1->saveState();
    settings.side_splitter = Splitter2->saveState();
    settings.zoom = recipe_->zoom();
    settings.search = search_options_;
    settings.book = book_.book().title();
    unsigned position = 0;
    if (titles_->selected_position(position)) {
        settings.has_recipe = true;
        settings.recipe = position;
        const std::string_view title = TitleCaption(book_.record(position));
        settings.recipe_title = zstring(title.data(), title.size());
    }
    return settings;
}

void TfrmMain::ReturnToLeftOff(const WindowSettings& settings)
{
    // A book or recipe that is gone is not missed: the start stays as it is.
    if (settings.book.empty() || !book_.Open(settings.book))
        return;
    library_->Select(settings.book);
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
    connect(tools, &DeveloperTools::selectionMade, this, [this] { ListTitles(filter_selected); });
    connect(tools, &DeveloperTools::libraryChanged, this, [this](const zstring& title) {
        FillLibraryList();
        library_->Select(title);
    });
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
    // The top strip starts 96 high, as described, whatever room the window's
    // layout gave the splitter: growing the window later shares its room
    // between the strip and the page.
    if (!top_strip_placed_) {
        top_strip_placed_ = true;
        Splitter1->setSizes({96, std::max(0, Splitter1->height() - 96 - Splitter1->handleWidth())});
    }
}

void TfrmMain::FormCreate()
{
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
    action->setToolTip(*hint ? QString(hint) : QString(caption).remove('&'));
    if (*icon)
        action->setIcon(QIcon(QString(":/pictures/actions/%1.png").arg(icon)));
    return action;
}

void TfrmMain::BuildActions()
{
    actBookImport = MakeAction("actBookImport", "Library", "Import...", "Import a new mook into the library.", "import");
    actAbout = MakeAction("actAbout", "Misc", "About...", "About this program.", "about");
    actVisitTovinWebsite = MakeAction("actVisitTovinWebsite", "Misc", "", "Visit our web sites!", "web");
    actVisitTovinWebsite->setText(QString("Visit ") + partner_site_name);
    actBookSearch = MakeAction("actBookSearch", "Library", "Search book", "Search all pages in book.", "search");
    actBookPagePrint = MakeAction("actBookPagePrint", "Library", "Print Page...", "Send page to the printer.", "print");
    actImportTovinHtml = MakeAction("actImportTovinHtml", "IUO", "TovinIn...", "", "html");
    actImportRecipeFolder = MakeAction("actImportRecipeFolder", "IUO", "Import a Folder of Recipe Pages...", "", "html");
    actSearchStringAddSearch = MakeAction("actSearchStringAddSearch", "Library", "Add to Search...", "Add new search word.", "add");
    actSearchStringRemove = MakeAction("actSearchStringRemove", "Library", "Remove from Search",
                                        "Remove selected word from search.", "remove");
    actSearchStringEmpty = MakeAction("actSearchStringEmpty", "Library", "Empty Search", "New search.", "empty");
    actSearchNone = MakeAction("actSearchNone", "Library", "Show all", "Show all pages.", "all");
    actBookPageFavorite = MakeAction("actBookPageFavorite", "Library", "Favorite!", "", "favorite");
    actBookPageNotFavorite = MakeAction("actBookPageNotFavorite", "Library", "Yuk!", "", "yuk");
    actBookShowAllFavorites = MakeAction("actBookShowAllFavorites", "Library", "Favorites", "Show favorites.", "best");
    actVisitVelmWebsite = MakeAction("actVisitVelmWebsite", "Misc", "", "", "web");
    actVisitVelmWebsite->setText(QString("Visit ") + maker_site_name);
    actVisitFerloWebsite = MakeAction("actVisitFerloWebsite", "Misc", "", "", "web");
    actVisitFerloWebsite->setText(QString("Visit ") + other_product_name);
    actSortTitles = MakeAction("actSortTitles", "Library", "Sort T&itles", "", "sort");
    actSetDeveloperMode = MakeAction("actSetDeveloperMode", "IUO", "actSetDeveloperMode", "", "developer");
    actDetectDuplicates = MakeAction("actDetectDuplicates", "IUO", "actDetectDuplicates", "", "developer");
    actRandomSelect = MakeAction("actRandomSelect", "IUO", "actRandomSelect", "", "developer");
    actExportView = MakeAction("actExportView", "IUO", "actExportView", "", "developer");
    actHelpFile = MakeAction("actHelpFile", "Misc", "Help (Internet)", "", "help");
    actDELETE_Duplicates = MakeAction("actDELETE_Duplicates", "IUO", "actDELETE_Duplicates", "", "developer");
    actDELETE_Record = MakeAction("actDELETE_Record", "IUO", "actDELETE_Record", "", "developer");
    actCSVTitleExport = MakeAction("actCSVTitleExport", "IUO", "actCSVTitleExport", "", "developer");
    actBrowseMailOrPrint = MakeAction("actBrowseMailOrPrint", "Library", "Browser Print / Mail...",
                                       "Use your broswer to print or email active the page.", "browser");
    actSaveViewAsCookbook = MakeAction("actSaveViewAsCookbook", "Library", "Save View as Cookbook...",
                                        "Save the listed recipes as a PDF or an EPUB cookbook.", "");
    actPrintView = MakeAction("actPrintView", "Library", "Print View...",
                               "Print the listed recipes as a cookbook.", "print");
    actChooseCategory = MakeAction("actChooseCategory", "Library", "Choose Category...",
                                    "List the recipes of one category.", "");
    actChooseCategory->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    addAction(actChooseCategory);
    connect(actChooseCategory, &QAction::triggered, this, [this] {
        if (!categories_->Open())
            SetStatusMessage("This book has no categories.");
    });

    // Reached only by its key: it sits in no menu, button or pop-up menu.
    actBookPagePrint->setShortcut(QKeySequence::Print);
    addAction(actBookPagePrint);
    // The menus' entry for it shows the key, which stays actBookPagePrint's:
    // two actions on one key would cancel each other.
    actPagePrint = MakeAction("actPagePrint", "Library", "", "Send page to the printer.", "print");
    actPagePrint->setText("Print...\t" + QKeySequence(QKeySequence::Print).toString(QKeySequence::NativeText));
    connect(actPagePrint, &QAction::triggered, actBookPagePrint, &QAction::trigger);

    actFindTyped = MakeAction("actFindTyped", "Library", "Search as You Type", "Put the cursor in the search field.",
                               "");
    actFindTyped->setShortcut(QKeySequence::Find);
    addAction(actFindTyped);
    connect(actFindTyped, &QAction::triggered, this, [this] {
        // The typed search lists the open book's titles.
        LeaveLibrarySearch();
        words_->field()->setFocus(Qt::ShortcutFocusReason);
        words_->field()->selectAll();
    });
    actFindInLibrary = MakeAction("actFindInLibrary", "Library", "Find in Library...",
                                   "Find recipes in every book of the library.", "find-library");
    actFindInLibrary->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F));
    addAction(actFindInLibrary);
    connect(actFindInLibrary, &QAction::triggered, this, &TfrmMain::ShowLibrarySearch);
    actMatchCase = MakeAction("actMatchCase", "Library", "Match Case", "Letter case counts in the search.", "");
    actMatchAllWords = MakeAction("actMatchAllWords", "Library", "Match All Words",
                                   "List only recipes that hold every search word.", "");
    for (QAction* option : {actMatchCase, actMatchAllWords}) {
        option->setCheckable(true);
        connect(option, &QAction::triggered, this, [this] {
            SetSearchOptions({actMatchCase->isChecked(), actMatchAllWords->isChecked()});
        });
    }
    actMatchCase->setChecked(search_options_.match_case);
    actMatchAllWords->setChecked(search_options_.match_all);

    actZoomIn = MakeAction("actZoomIn", "Library", "Larger Text", "Make the page's text larger.", "");
    actZoomIn->setShortcuts({QKeySequence::ZoomIn, QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    actZoomOut = MakeAction("actZoomOut", "Library", "Smaller Text", "Make the page's text smaller.", "");
    actZoomOut->setShortcut(QKeySequence::ZoomOut);
    actZoomReset = MakeAction("actZoomReset", "Library", "Normal Text Size", "The page's text at its usual size.", "");
    actZoomReset->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    addActions({actZoomIn, actZoomOut, actZoomReset});
    connect(actZoomIn, &QAction::triggered, this, [this] { recipe_->SetZoom(recipe_->zoom() + 1); });
    connect(actZoomOut, &QAction::triggered, this, [this] { recipe_->SetZoom(recipe_->zoom() - 1); });
    connect(actZoomReset, &QAction::triggered, this, [this] { recipe_->SetZoom(0); });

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
    Panel3->setMinimumHeight(60);
    auto* top = new QHBoxLayout(Panel3);
    top->setContentsMargins(4, 3, 4, 3);
    top->setSpacing(4);
    words_ = new SearchWordsPanel({actSearchNone, actBookSearch, actBookShowAllFavorites, actSearchStringAddSearch,
                                   actSearchStringRemove, actSearchStringEmpty},
                                  Panel3);
    top->addWidget(words_);
    connect(words_->field(), &SearchField::searchChanged, this, &TfrmMain::TypedSearchChanged);
    connect(words_->field(), &SearchField::wordEntered, this, &TfrmMain::TypedWordEntered);
    // Find in Library, by the search field.
    auto* find_in_library = look::make_button("spbtnFindInLibrary", "", "Find recipes in every book of the library (Ctrl+Shift+F).", Panel3);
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
    library_search_ = new LibrarySearchPanel(library_folder_, program_dir_, Panel3);
    title_stack_ = new QStackedWidget(Panel3);
    title_stack_->addWidget(titles_);
    title_stack_->addWidget(library_search_);
    title_column->addWidget(title_stack_, 1);
    top->addLayout(title_column, 1);
    connect(library_search_, &LibrarySearchPanel::resultChosen, this, &TfrmMain::OpenLibraryResult);
    connect(library_search_, &LibrarySearchPanel::closed, this, &TfrmMain::LeaveLibrarySearch);
    connect(library_search_, &LibrarySearchPanel::statusMessage, this,
            [this](const QString& text) { status_panels_[1]->setText(text); });
    connect(library_search_, &LibrarySearchPanel::progressMessage, this,
            [this](const QString& text) { ShowProgress(zstring(text.toStdString())); });
    connect(titles_, &TitlePanel::titleChosen, this, &TfrmMain::lvTitlesClick);
    connect(titles_, &TitlePanel::exportRequested, actBrowseMailOrPrint, &QAction::trigger);

    library_ = new LibraryPanel(library_folder_);
    connect(library_, &LibraryPanel::bookChosen, this, &TfrmMain::OpenBookNamed);

    recipe_ = new RecipePanel(book_);
    connect(recipe_, &RecipePanel::bookPictureClicked, this, &TfrmMain::icCategoryClick);
    connect(recipe_, &RecipePanel::linkClicked, this, &TfrmMain::OpenPageLink);
    connect(recipe_, &RecipePanel::exportRequested, actBrowseMailOrPrint, &QAction::trigger);

    // A larger window gives its room to the title list and the page.
    Splitter2 = new QSplitter(Qt::Horizontal);
    Splitter2->setObjectName("Splitter2");
    Splitter2->addWidget(library_);
    Splitter2->addWidget(recipe_);
    Splitter2->setStretchFactor(0, 0);
    Splitter2->setStretchFactor(1, 1);
    Splitter2->setSizes({152, 448});

    Splitter1 = new QSplitter(Qt::Vertical);
    Splitter1->setObjectName("Splitter1");
    Splitter1->addWidget(Panel3);
    Splitter1->addWidget(Splitter2);
    Splitter1->setStretchFactor(0, 1);
    Splitter1->setStretchFactor(1, 2);
    Splitter1->setSizes({96, 250});
    auto* client = new QVBoxLayout(Panel1);
    client->setContentsMargins(0, 0, 0, 0);
    client->addWidget(Splitter1);

    for (int n = 0; n < 2; ++n) {
        status_panels_[n] = new QLabel(this);
        status_panels_[n]->setObjectName(QString("StatusPanel%1").arg(n));
    }
    status_panels_[0]->setFixedWidth(80);
    statusBar()->setObjectName("StatusBar1");
    statusBar()->setSizeGripEnabled(false);
    statusBar()->addWidget(status_panels_[0]);
    statusBar()->addWidget(status_panels_[1], 1);

    appearance_ = new Appearance(*this, options_.options(),
                                 {library_, Panel3, recipe_->caption(), library_->caption()});
}

void TfrmMain::BuildMenus()
{
    QMenuBar* MainMenu1 = menuBar();
    MainMenu1->setObjectName("MainMenu1");

    QMenu* file = MainMenu1->addMenu("&File");
    file->addActions({actBookImport, actSaveViewAsCookbook});

    mnuListDeveloper = MainMenu1->addMenu("&Developer");
    mnuListDeveloper->setObjectName("mnuListDeveloper");
    mnuListDeveloper->addActions(
        {actImportTovinHtml, actImportRecipeFolder, actDetectDuplicates, actRandomSelect, actExportView});
    mnuListDeveloper->addSeparator();
    mnuListDeveloper->addActions({actDELETE_Record, actDELETE_Duplicates});
    mnuListDeveloper->addSeparator();
    mnuListDeveloper->addAction(actCSVTitleExport);

    QMenu* book = MainMenu1->addMenu("&Book");
    QMenu* search = book->addMenu("Search");
    search->addActions({actSearchNone, actSearchStringAddSearch, actSearchStringRemove, actSearchStringEmpty,
                        actBookSearch});
    book->addActions({actBookShowAllFavorites, actChooseCategory, actFindInLibrary});
    book->addSeparator();
    book->addActions({actMatchCase, actMatchAllWords});

    QMenu* page = MainMenu1->addMenu("Pa&ge");
    page->addActions({actBrowseMailOrPrint, actBookPageFavorite, actBookPageNotFavorite});
    page->addSeparator();
    page->addAction(actPagePrint);
    page->addAction(actPrintView);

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
    titles_->Clear();
    recipe_->ShowPage(BuildWelcomePage(library_empty_));
    // No recipe is shown, so none is shown as a favourite.
    recipe_->ShowFavorite(false);
}

void TfrmMain::FillLibraryList()
{
    // The start page says how to add a book while the library has none.
    const bool start_page_shown = recipe_->page() == BuildWelcomePage(library_empty_);
    library_empty_ = !library_->Fill();
    if (library_empty_)
        SetStatusMessage("Library is empty");
    if (start_page_shown)
        recipe_->ShowPage(BuildWelcomePage(library_empty_));
}

void TfrmMain::OpenBookNamed(const zstring& title)
{
    if (!book_.Open(title)) {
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
    if (book_.book().damaged())
        SetStatusMessage(damaged_book_message(book_.count()));
}

void TfrmMain::BookReadAgain()
{
    words_->ClearCounts();
    const zstring category = categories_->chosen();
    categories_->Refill();
    if (!category.empty() && categories_->chosen() == category) {
        ListCategory(category);
    } else if (!category.empty()) {
        // The category is gone from the book.
        ListTitles(filter_all);
        SetViewMode(view_all);
    } else {
        const QString mode = status_mode();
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
    if (place_.position < book_.count() && titled(place_.position) && titles_->Select(place_.position))
        return;
    const auto found = std::find_if(listed.begin(), listed.end(), titled);
    if (found != listed.end())
        titles_->Select(*found);
}

void TfrmMain::OpenPageLink(const zstring& address)
{
    const QUrl url(display_text(address));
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
        prompts_.message_box(book_.book().title());
}

void TfrmMain::actBookImportExecute()
{
    zstring path;
    if (!prompts_.open_file(path))
        return;
    File source;
    if (!source.set_name(path)) {
        SetStatusMessage("Invalid file name.");
        prompts_.message_box("Invalid file name.");
        return;
    }
    zstring error;
    if (!library_folder_.ImportBook(path, error)) {
        SetStatusMessage(error);
        prompts_.message_box(error);
        return;
    }
    FillLibraryList();
}

void TfrmMain::StartListing()
{
    EndTypedSearch(false);
    ShowWelcomePage();
    recipe_->ShowBookPicture(book_.book().icon_number());
}

void TfrmMain::ListTitles(TitleFilter filter)
{
    listed_filter_ = filter;
    StartListing();
    categories_->ShowAll();
    const Array<zstring> words = words_->words();
    std::vector<unsigned> counts;
    titles_->List(book_.Listed(filter, words, search_options_, &counts));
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
    status_panels_[1]->setText(QString("  Viewing %1 items in %2.").arg(titles_->row_count()).arg(display_text(name)));
}

void TfrmMain::SetViewMode(std::uint8_t mode)
{
    static const char* const names[] = {"   SEARCH", "   ALL", "   BEST"};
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
    status_panels_[1]->setText(QString("  Viewing %1 items.").arg(titles_->row_count()));
}

bool TfrmMain::selected_position(unsigned& position) const
{
    return titles_->selected_position(position);
}

void TfrmMain::lvTitlesClick()
{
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
    if (!word.empty()) {
        words_->Add(word);
        RequestMissingCounts();
    }
}

void TfrmMain::actSearchStringRemoveExecute()
{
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
    titles_->selected_position(position);
    zstring message;
    const bool saved = book_.SetFavorite(position, mark, message);
    lvTitlesClick();
    if (!saved)
        SetStatusMessage(message);
}

void TfrmMain::actBookPageFavoriteExecute()
{
    unsigned position = 0;
    if (!titles_->selected_position(position)) {
        lvTitlesClick();
        return;
    }
    MarkSelectedRecord("1");
}

void TfrmMain::actBookPageNotFavoriteExecute()
{
    unsigned position = 0;
    if (titles_->selected_position(position))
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
    const zstring page = shown ? book_.page(position, recipe_->scale_of(position)) : BuildWelcomePage(library_empty_);
    zstring path;
    if (!WriteBrowserExport(page, shown, path)) {
        prompts_.message_box(browser_export_refused_message);
        return;
    }
    shell_.open_local_file(path);
}

void TfrmMain::actBookPagePrintExecute()
{
    unsigned position = 0;
    if (!titles_->selected_position(position))
        return;
    PrintThroughDriver([&](zstring& error) {
        return PrintRecord(ScaledRecord(book_.record(position), recipe_->scale_of(position)), print_runner_,
                           program_dir_, error);
    });
}

void TfrmMain::actPrintViewExecute()
{
    unsigned shown = 0;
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
    QCoreApplication::processEvents();
    setEnabled(true);
    if (!printed)
        prompts_.message_box(zstring("Unable to print. ") + error);
}

Array<zstring> TfrmMain::typed_words(const zstring& text) const
{
    Array<zstring> words;
    words.append(text);
    for (const zstring& word : words_->words())
        words.append(word);
    return words;
}

void TfrmMain::TypedSearchChanged(const zstring& text)
{
    if (text.empty()) {
        EndTypedSearch(true);
        return;
    }
    if (!before_typing_) {
        Listing listing{titles_->listed_positions(), status_mode(), status_message(), titles_->colour()};
        listing.has_shown = titles_->selected_position(listing.shown);
        before_typing_ = std::move(listing);
    }
    typed_serial_ = book_.SearchInBackground(typed_words(text), search_options_, true);
}

void TfrmMain::TypedWordEntered(const zstring& word)
{
    categories_->ShowAll();
    words_->Add(word);
    // The listing stays: it is the search of the listed words now, and the
    // typing is over, with nothing to go back to.
    words_->field()->ClearQuietly();
    before_typing_.reset();
    RequestMissingCounts();
}

void TfrmMain::BackgroundSearchFinished(std::shared_ptr<const BackgroundSearch::Result> result)
{
    const BackgroundSearch::Request& request = result->request;
    if (request.options.match_case == search_options_.match_case)
        words_->SetCounts(request.words, result->outcome.counts);
    if (request.listing && request.serial == typed_serial_)
        ShowTypedListing(result->outcome.listed);
    RequestMissingCounts();
}

void TfrmMain::ShowTypedListing(const std::vector<unsigned>& positions)
{
    unsigned shown = 0;
    const bool has_shown = titles_->selected_position(shown);
    titles_->List(positions);
    SetViewMode(view_search);
    if (has_shown && titles_->Select(shown))
        return;
    // Each keystroke lists anew: the start page is drawn again only when
    // another page was shown.
    if (recipe_->page() != BuildWelcomePage(library_empty_)) {
        recipe_->ShowPage(BuildWelcomePage(library_empty_));
        recipe_->ShowFavorite(false);
    }
}

void TfrmMain::EndTypedSearch(bool go_back)
{
    words_->field()->ClearQuietly();
    typed_serial_ = 0;
    if (!before_typing_)
        return;
    Listing listing = std::move(*before_typing_);
    before_typing_.reset();
    if (!go_back)
        return;
    book_.CancelSearch();
    ShowWelcomePage();
    titles_->List(std::move(listing.positions));
    titles_->SetColour(listing.colour);
    status_panels_[0]->setText(listing.mode);
    status_panels_[1]->setText(listing.message);
    if (listing.has_shown)
        titles_->Select(listing.shown);
}

void TfrmMain::SetSearchOptions(const SearchOptions& options)
{
    if (options.match_case != search_options_.match_case)
        words_->ClearCounts();
    search_options_ = options;
    actMatchCase->setChecked(options.match_case);
    actMatchAllWords->setChecked(options.match_all);
    // A typed search follows the options at once; the others at the next search.
    const zstring typed = words_->field()->typed_text();
    if (typed_serial_ && !typed.empty())
        typed_serial_ = book_.SearchInBackground(typed_words(typed), search_options_, true);
    RequestMissingCounts();
}

void TfrmMain::RequestMissingCounts()
{
    const Array<zstring> missing = words_->words_without_count();
    if (missing.count() > 0)
        book_.SearchInBackground(missing, search_options_, false);
}

void TfrmMain::ShowLibrarySearch()
{
    if (!before_library_search_) {
        EndTypedSearch(true);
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
        if (!book_.Open(hit.book_title)) {
            FillLibraryList();
            SetStatusMessage("Error: Book not found!");
            return;
        }
        library_->Select(hit.book_title);
    }
    // The book may have changed since the search: the recipe must still
    // be where the index has it.
    if (hit.position >= book_.count() || TitleCaption(book_.record(hit.position)) != hit.title.str()) {
        SetStatusMessage("The book has changed since the search; search again.");
        return;
    }
    const std::vector<unsigned> listed = titles_->listed_positions();
    if (std::find(listed.begin(), listed.end(), hit.position) == listed.end())
        ListTitles(filter_all);
    book_.MarkFound(hit.position, FoundWords(book_.record(hit.position), stems));
    // Choosing the row shows its page, unless it is chosen already.
    unsigned shown = 0;
    if (titles_->selected_position(shown) && shown == hit.position)
        lvTitlesClick();
    else
        titles_->Select(hit.position);
    status_panels_[0]->setText("   LIBRARY");
    status_panels_[1]->setText(library_search_->status());
}
