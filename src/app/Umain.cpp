#include "Umain.h"

#include "AppFonts.h"
#include "Appearance.h"
#include "BookRecipes.h"
#include "BrowserExport.h"
#include "CookbookExport.h"
#include "DeveloperTools.h"
#include "LibraryPanel.h"
#include "PrintPage.h"
#include "Prompts.h"
#include "RecipePanel.h"
#include "RecordPage.h"
#include "RecordText.h"
#include "SearchWordsPanel.h"
#include "Shell.h"
#include "TitlePanel.h"
#include "WidgetLook.h"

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
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

const char* const category_property = "category";
const char* const favorites_not_saved_message = "Error: Favorites could not be saved.";

}  // namespace

TfrmMain::TfrmMain(Prompts& prompts, Shell& shell, PrintDriverRunner& print_runner, OpenBook& book,
                   ProgramOptions& options, const zstring& program_dir, QWidget* parent)
    : QMainWindow(parent)
    , prompts_(prompts)
    , shell_(shell)
    , print_runner_(print_runner)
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
    connect(&book_, &OpenBook::appended, titles_, &TitlePanel::Append);

    // The client area (everything under the menu bar) is 600 by 373.
    setFixedSize(600, 373 + menuBar()->sizeHint().height());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    FormCreate();
    qApp->installEventFilter(this);
}

TfrmMain::~TfrmMain()
{
    qApp->removeEventFilter(this);
}

void TfrmMain::ConnectDeveloperTools()
{
    developer_tools_ = new DeveloperTools(book_, *titles_, prompts_, shell_, program_dir_, *statusBar(), this);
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

void TfrmMain::FormCreate()
{
    mnuListDeveloper->menuAction()->setVisible(false);
    recipe_->ShowPage(BuildWelcomePage());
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

    // Reached only by its key: it sits in no menu, button or pop-up menu.
    actBookPagePrint->setShortcut(QKeySequence::Print);
    addAction(actBookPagePrint);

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
    titles_ = new TitlePanel(book_, Panel3);
    top->addWidget(titles_, 1);
    connect(titles_, &TitlePanel::titleChosen, this, &TfrmMain::lvTitlesClick);
    connect(titles_, &TitlePanel::exportRequested, actBrowseMailOrPrint, &QAction::trigger);

    library_ = new LibraryPanel(program_dir_);
    connect(library_, &LibraryPanel::bookChosen, this, &TfrmMain::OpenBookNamed);

    recipe_ = new RecipePanel;
    connect(recipe_, &RecipePanel::bookPictureClicked, this, &TfrmMain::icCategoryClick);
    connect(recipe_, &RecipePanel::linkClicked, this, [this](const zstring& address) { shell_.open_url(address); });
    connect(recipe_, &RecipePanel::exportRequested, actBrowseMailOrPrint, &QAction::trigger);

    auto* Splitter2 = new QSplitter(Qt::Horizontal);
    Splitter2->setObjectName("Splitter2");
    Splitter2->addWidget(library_);
    Splitter2->addWidget(recipe_);
    Splitter2->setStretchFactor(1, 1);
    Splitter2->setSizes({152, 448});

    auto* Splitter1 = new QSplitter(Qt::Vertical);
    Splitter1->setObjectName("Splitter1");
    Splitter1->addWidget(Panel3);
    Splitter1->addWidget(Splitter2);
    Splitter1->setStretchFactor(1, 1);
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
    book->addAction(actBookShowAllFavorites);

    QMenu* page = MainMenu1->addMenu("Pa&ge");
    page->addActions({actBrowseMailOrPrint, actBookPageFavorite, actBookPageNotFavorite});
    page->addSeparator();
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
    recipe_->ShowPage(BuildWelcomePage());
    // No recipe is shown, so none is shown as a favourite.
    recipe_->ShowFavorite(false);
}

void TfrmMain::FillLibraryList()
{
    if (!library_->Fill())
        SetStatusMessage("Library is empty");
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
    ListTitles(filter_all);
    SetViewMode(view_all);
    if (book_.book().damaged())
        SetStatusMessage(damaged_book_message(book_.count()));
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
    if (!DefaultFolderLibrary(program_dir_).ImportBook(path, error)) {
        SetStatusMessage(error);
        prompts_.message_box(error);
        return;
    }
    FillLibraryList();
}

void TfrmMain::ListTitles(TitleFilter filter)
{
    ShowWelcomePage();
    recipe_->ShowBookPicture(book_.book().icon_number());
    titles_->List(book_.Listed(filter, words_->words()));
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
    recipe_->ShowPage(book_.page(position));
}

void TfrmMain::actSearchStringAddSearchExecute()
{
    zstring word;
    prompts_.input_text("Search", "Include recipes containing:", word);
    if (!word.empty())
        words_->Add(word);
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
    const bool saved = book_.SetFavorite(position, mark);
    lvTitlesClick();
    if (!saved)
        SetStatusMessage(favorites_not_saved_message);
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
    const zstring page = shown ? book_.page(position) : BuildWelcomePage();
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
        return PrintRecord(NameTaggedRecord(book_.record(position)), print_runner_, program_dir_, error);
    });
}

void TfrmMain::actPrintViewExecute()
{
    const BookRecipes recipes(book_.book(), titles_->listed_positions());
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
