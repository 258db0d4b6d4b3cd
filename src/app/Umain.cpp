#include "Umain.h"

#include "AppFonts.h"
#include "BookPictures.h"
#include "BrowserExport.h"
#include "ClickableLabel.h"
#include "DeveloperTools.h"
#include "Maintenance.h"
#include "PrintPage.h"
#include "RecordText.h"
#include "Prompts.h"
#include "RecordPage.h"
#include "SearchWords.h"
#include "Shell.h"
#include "TitleListModel.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QStatusBar>
#include <QTextBrowser>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QColor desktop_colour(0x5F, 0x87, 0xAF);
const QColor aqua(0x00, 0xFF, 0xFF);
const QColor yellow(0xFF, 0xFF, 0x00);
const QColor lime(0x00, 0xFF, 0x00);
const QColor navy(0x00, 0x00, 0x80);

// Library rows and search words keep their bytes beside the shown text, so
// a name that is not UTF-8 still finds its book.
constexpr int bytes_role = Qt::UserRole;

const char* const category_property = "category";
const char* const favorites_not_saved_message = "Error: Favorites could not be saved.";

zstring item_bytes(const QListWidgetItem* item)
{
    return zstring(item->data(bytes_role).toByteArray().toStdString());
}

QListWidgetItem* bytes_item(const zstring& bytes, const QIcon& icon = QIcon())
{
    auto* item = new QListWidgetItem(icon, display_text(bytes));
    item->setData(bytes_role, QByteArray(bytes.c_str(), static_cast<qsizetype>(bytes.length())));
    return item;
}

QFrame* make_panel(const char* name, QWidget* parent)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    return panel;
}

void set_colour(QWidget* widget, QPalette::ColorRole role, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

QToolButton* make_button(const char* name, const QString& text, const char* hint, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    return button;
}

// The scheme the stored "COLORS" value selects: atol's number, low 8 bits.
std::int8_t stored_scheme(const zstring& value)
{
    return static_cast<std::int8_t>(static_cast<std::uint8_t>(leading_number(value.c_str()) & 0xFF));
}

}  // namespace

TfrmMain::TfrmMain(Prompts& prompts, Shell& shell, PrintDriverRunner& print_runner, const zstring& program_dir,
                   QWidget* parent)
    : QMainWindow(parent)
    , prompts_(prompts)
    , shell_(shell)
    , print_runner_(print_runner)
    , program_dir_(program_dir)
    , options_(std::make_unique<ProgramOptions>(program_dir))
{
    setObjectName("frmMain");
    setWindowTitle("Kitchenry White");
    set_colour(this, QPalette::Window, desktop_colour);
    setFont(sans_font(11, true));
    set_colour(this, QPalette::WindowText, Qt::blue);

    for (int n = 0; n < book_picture_count(); ++n)
        ImageList2.push_back(QPixmap::fromImage(book_picture(n)));
    imgWooden = QPixmap(":/pictures/backgrounds/wooden.png");
    imgMarble = QPixmap(":/pictures/backgrounds/marble.png");

    build_actions();
    build_panels();
    build_menus();
    connect_developer_tools();
    // One filter on the application sees tool-tips for every control and the
    // double clicks on the title list and the page.
    qApp->installEventFilter(this);

    // The client area (everything under the menu bar) is 600 by 373.
    setFixedSize(600, 373 + menuBar()->sizeHint().height());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());

    FormCreate();
}

TfrmMain::~TfrmMain()
{
    developer_tools_->WaitForImport();
    qApp->removeEventFilter(this);
}

void TfrmMain::connect_developer_tools()
{
    developer_tools_ = new DeveloperTools(*this);
    DeveloperTools* tools = developer_tools_;
    connect(actImportTovinHtml, &QAction::triggered, tools, &DeveloperTools::actImportTovinHtmlExecute);
    connect(actDetectDuplicates, &QAction::triggered, tools, &DeveloperTools::actDetectDuplicatesExecute);
    connect(actDELETE_Duplicates, &QAction::triggered, tools, &DeveloperTools::actDELETE_DuplicatesExecute);
    connect(actDELETE_Record, &QAction::triggered, tools, &DeveloperTools::actDELETE_RecordExecute);
    connect(actRandomSelect, &QAction::triggered, tools, &DeveloperTools::actRandomSelectExecute);
    connect(actExportView, &QAction::triggered, tools, &DeveloperTools::actExportViewExecute);
    connect(actCSVTitleExport, &QAction::triggered, tools, &DeveloperTools::actCSVTitleExportExecute);
}

void TfrmMain::closeEvent(QCloseEvent* event)
{
    if (developer_tools_->import_running())
        SetStatusMessage("Finishing the import before closing...");
    developer_tools_->WaitForImport();
    QMainWindow::closeEvent(event);
}

void TfrmMain::FormCreate()
{
    mnuListDeveloper->menuAction()->setVisible(false);
    show_page(BuildWelcomePage());
    FillLibraryList();
    SetViewMode(view_all);

    zstring hints;
    ShowHints(!(options().get("HINTS", hints) >= 0 && hints.length() > 0 && hints[0] == '0'));

    menuShowStandard->setChecked(false);
    menuShowWooden->setChecked(false);
    menuShowMarble->setChecked(true);
    zstring colors;
    SetColorScheme(options().get("COLORS", colors) >= 0 ? stored_scheme(colors) : std::int8_t(2));
}

QAction* TfrmMain::make_action(const char* name, const char* category, const char* caption, const char* hint,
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

void TfrmMain::build_actions()
{
    actBookImport = make_action("actBookImport", "Library", "Import...", "Import a new mook into the library.", "import");
    actAbout = make_action("actAbout", "Misc", "About...", "About this program.", "about");
    actVisitTovinWebsite = make_action("actVisitTovinWebsite", "Misc", "", "Visit our web sites!", "web");
    actVisitTovinWebsite->setText(QString("Visit ") + partner_site_name);
    actBookSearch = make_action("actBookSearch", "Library", "Search book", "Search all pages in book.", "search");
    actBookPagePrint = make_action("actBookPagePrint", "Library", "Print Page...", "Send page to the printer.", "print");
    actImportTovinHtml = make_action("actImportTovinHtml", "IUO", "TovinIn...", "", "html");
    actSearchStringAddSearch = make_action("actSearchStringAddSearch", "Library", "Add to Search...", "Add new search word.", "add");
    actSearchStringRemove = make_action("actSearchStringRemove", "Library", "Remove from Search",
                                        "Remove selected word from search.", "remove");
    actSearchStringEmpty = make_action("actSearchStringEmpty", "Library", "Empty Search", "New search.", "empty");
    actSearchNone = make_action("actSearchNone", "Library", "Show all", "Show all pages.", "all");
    actBookPageFavorite = make_action("actBookPageFavorite", "Library", "Favorite!", "", "favorite");
    actBookPageNotFavorite = make_action("actBookPageNotFavorite", "Library", "Yuk!", "", "yuk");
    actBookShowAllFavorites = make_action("actBookShowAllFavorites", "Library", "Favorites", "Show favorites.", "best");
    actVisitVelmWebsite = make_action("actVisitVelmWebsite", "Misc", "", "", "web");
    actVisitVelmWebsite->setText(QString("Visit ") + maker_site_name);
    actVisitFerloWebsite = make_action("actVisitFerloWebsite", "Misc", "", "", "web");
    actVisitFerloWebsite->setText(QString("Visit ") + other_product_name);
    actSortTitles = make_action("actSortTitles", "Library", "Sort T&itles", "", "sort");
    actSetDeveloperMode = make_action("actSetDeveloperMode", "IUO", "actSetDeveloperMode", "", "developer");
    actDetectDuplicates = make_action("actDetectDuplicates", "IUO", "actDetectDuplicates", "", "developer");
    actRandomSelect = make_action("actRandomSelect", "IUO", "actRandomSelect", "", "developer");
    actExportView = make_action("actExportView", "IUO", "actExportView", "", "developer");
    actHelpFile = make_action("actHelpFile", "Misc", "Help (Internet)", "", "help");
    actDELETE_Duplicates = make_action("actDELETE_Duplicates", "IUO", "actDELETE_Duplicates", "", "developer");
    actDELETE_Record = make_action("actDELETE_Record", "IUO", "actDELETE_Record", "", "developer");
    actCSVTitleExport = make_action("actCSVTitleExport", "IUO", "actCSVTitleExport", "", "developer");
    actBrowseMailOrPrint = make_action("actBrowseMailOrPrint", "Library", "Browser Print / Mail...",
                                       "Use your broswer to print or email active the page.", "browser");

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
    connect(actHelpFile, &QAction::triggered, this, [this] { shell_.open_url(help_page_address); });
    connect(actVisitTovinWebsite, &QAction::triggered, this, [this] { shell_.open_url(partner_site_address); });
    connect(actVisitVelmWebsite, &QAction::triggered, this, [this] { shell_.open_url(maker_site_address); });
    connect(actVisitFerloWebsite, &QAction::triggered, this, [this] { shell_.open_url(other_product_address); });
}

void TfrmMain::build_panels()
{
    Panel1 = make_panel("Panel1", this);
    Panel1->setFrameShape(QFrame::NoFrame);
    setCentralWidget(Panel1);

    // Top strip: view buttons, search words and the title list.
    Panel3 = make_panel("Panel3", nullptr);
    Panel3->setMinimumHeight(60);
    auto* top = new QHBoxLayout(Panel3);
    top->setContentsMargins(4, 3, 4, 3);
    top->setSpacing(4);

    auto* view_column = new QVBoxLayout;
    view_column->setSpacing(1);
    Label1 = new QLabel("View", Panel3);
    Label1->setObjectName("Label1");
    Label1->setAlignment(Qt::AlignCenter);
    view_column->addWidget(Label1);
    spbtnAll = make_button("spbtnAll", "All", "Show all.", Panel3);
    spbtnSearch = make_button("spbtnSearch", "Search", "Search.", Panel3);
    spbtnBest = make_button("spbtnBest", "Best", "Show favorites.", Panel3);
    for (QToolButton* button : {spbtnAll, spbtnSearch, spbtnBest}) {
        button->setFixedSize(58, 22);
        view_column->addWidget(button);
    }
    view_column->addStretch();
    connect(spbtnAll, &QToolButton::clicked, actSearchNone, &QAction::trigger);
    connect(spbtnSearch, &QToolButton::clicked, actBookSearch, &QAction::trigger);
    connect(spbtnBest, &QToolButton::clicked, actBookShowAllFavorites, &QAction::trigger);
    top->addLayout(view_column);

    auto* glyph_column = new QVBoxLayout;
    glyph_column->setSpacing(2);
    BitBtn1 = make_button("BitBtn1", "", "Add new search word.", Panel3);
    BitBtn2 = make_button("BitBtn2", "", "Remove selected word from search.", Panel3);
    BitBtn3 = make_button("BitBtn3", "", "Empty search.", Panel3);
    const char* const glyphs[] = {"add", "remove", "empty"};
    QToolButton* const glyph_buttons[] = {BitBtn1, BitBtn2, BitBtn3};
    for (int n = 0; n < 3; ++n) {
        glyph_buttons[n]->setIcon(QIcon(QString(":/pictures/glyphs/%1.png").arg(glyphs[n])));
        glyph_buttons[n]->setAutoRaise(false);
        glyph_buttons[n]->setFixedSize(24, 24);
        glyph_column->addWidget(glyph_buttons[n]);
    }
    glyph_column->addStretch();
    connect(BitBtn1, &QToolButton::clicked, actSearchStringAddSearch, &QAction::trigger);
    connect(BitBtn2, &QToolButton::clicked, actSearchStringRemove, &QAction::trigger);
    connect(BitBtn3, &QToolButton::clicked, actSearchStringEmpty, &QAction::trigger);
    top->addLayout(glyph_column);

    lbContains = new QListWidget(Panel3);
    lbContains->setObjectName("lbContains");
    lbContains->setToolTip("List of search words.");
    lbContains->setFont(mono_font(13, true));
    set_colour(lbContains, QPalette::Base, yellow);
    set_colour(lbContains, QPalette::Text, navy);
    lbContains->setFixedWidth(128);
    top->addWidget(lbContains);

    titles_ = new TitleListModel([this](unsigned position) { return title_caption(position); }, this);
    sorted_titles_ = new QSortFilterProxyModel(this);
    sorted_titles_->setSourceModel(titles_);
    lvTitles = new QListView(Panel3);
    lvTitles->setObjectName("lvTitles");
    lvTitles->setToolTip("Recipes available in the book.");
    lvTitles->setFont(sans_font(12, true));
    set_colour(lvTitles, QPalette::Text, Qt::black);
    lvTitles->setModel(sorted_titles_);
    lvTitles->setSelectionMode(QAbstractItemView::SingleSelection);
    lvTitles->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvTitles->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvTitles->setUniformItemSizes(true);
    lvTitles->setLayoutMode(QListView::Batched);
    lvTitles->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(lvTitles, &QListView::clicked, this, &TfrmMain::lvTitlesClick);
    // Arrow keys select another title too; the page follows the selection.
    // A current row without a selection (the list taking the focus after a
    // new listing) is no title being chosen, and the start page stays.
    connect(lvTitles->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (lvTitles->selectionModel()->hasSelection() && QApplication::mouseButtons() == Qt::NoButton)
            lvTitlesClick();
    });
    top->addWidget(lvTitles, 1);

    // Left: the library.
    Panel2 = make_panel("Panel2", nullptr);
    Panel2->setMinimumWidth(60);
    auto* left = new QVBoxLayout(Panel2);
    left->setContentsMargins(0, 0, 0, 0);
    left->setSpacing(0);
    Panel6 = make_panel("Panel6", Panel2);
    Panel6->setFixedHeight(40);
    auto* books_caption = new QLabel("Books", Panel6);
    books_caption->setAlignment(Qt::AlignCenter);
    (new QHBoxLayout(Panel6))->addWidget(books_caption);
    left->addWidget(Panel6);
    lvLibrary = new QListWidget(Panel2);
    lvLibrary->setObjectName("lvLibrary");
    lvLibrary->setToolTip("Books available in the library.");
    lvLibrary->setFont(sans_font(13, true));
    set_colour(lvLibrary, QPalette::Base, aqua);
    set_colour(lvLibrary, QPalette::Text, Qt::black);
    lvLibrary->setIconSize(QSize(32, 32));
    lvLibrary->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvLibrary->setSortingEnabled(true);
    connect(lvLibrary, &QListWidget::itemClicked, this, &TfrmMain::OpenSelectedBook);
    left->addWidget(lvLibrary, 1);

    // Right: the recipe page.
    Panel4 = make_panel("Panel4", nullptr);
    auto* right = new QVBoxLayout(Panel4);
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(0);
    Panel5 = make_panel("Panel5", Panel4);
    Panel5->setFixedHeight(40);
    auto* recipe_bar = new QHBoxLayout(Panel5);
    recipe_bar->setContentsMargins(4, 2, 4, 2);
    icCategory = new ClickableLabel(Panel5);
    icCategory->setObjectName("icCategory");
    icCategory->setToolTip("Collection loaded.");
    icCategory->setFixedSize(33, 33);
    icCategory->setAlignment(Qt::AlignCenter);
    connect(icCategory, &ClickableLabel::clicked, this, &TfrmMain::icCategoryClick);
    recipe_bar->addWidget(icCategory);
    auto* recipe_caption = new QLabel("Recipe", Panel5);
    recipe_caption->setAlignment(Qt::AlignCenter);
    recipe_bar->addWidget(recipe_caption, 1);
    icFavorite = new QLabel(Panel5);
    icFavorite->setObjectName("icFavorite");
    icFavorite->setToolTip("Marked as favorite.");
    icFavorite->setFixedSize(33, 33);
    icFavorite->setPixmap(QPixmap(":/pictures/favorite.png"));
    icFavorite->hide();
    // Keeps the caption centred while the favourite picture comes and goes.
    QSizePolicy keep_room = icFavorite->sizePolicy();
    keep_room.setRetainSizeWhenHidden(true);
    icFavorite->setSizePolicy(keep_room);
    recipe_bar->addWidget(icFavorite);
    right->addWidget(Panel5);

    Panel7 = make_panel("Panel7", Panel4);
    Panel7->setFrameShape(QFrame::NoFrame);
    Panel7->setFont(sans_font(11, false));
    set_colour(Panel7, QPalette::WindowText, yellow);
    auto* page_layout = new QVBoxLayout(Panel7);
    page_layout->setContentsMargins(0, 0, 0, 0);
    tvRecord = new QTextBrowser(Panel7);
    tvRecord->setObjectName("tvRecord");
    tvRecord->setOpenLinks(false);
    tvRecord->document()->setDefaultStyleSheet("a { text-decoration: none; }");
    tvRecord->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tvRecord, &QTextBrowser::anchorClicked, this,
            [this](const QUrl& url) { shell_.open_url(zstring(url.toString().toUtf8().toStdString())); });
    page_layout->addWidget(tvRecord);
    right->addWidget(Panel7, 1);

    auto* Splitter2 = new QSplitter(Qt::Horizontal);
    Splitter2->setObjectName("Splitter2");
    Splitter2->addWidget(Panel2);
    Splitter2->addWidget(Panel4);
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
}

void TfrmMain::build_menus()
{
    QMenuBar* MainMenu1 = menuBar();
    MainMenu1->setObjectName("MainMenu1");

    QMenu* file = MainMenu1->addMenu("&File");
    file->addAction(actBookImport);

    mnuListDeveloper = MainMenu1->addMenu("&Developer");
    mnuListDeveloper->setObjectName("mnuListDeveloper");
    mnuListDeveloper->addActions({actImportTovinHtml, actDetectDuplicates, actRandomSelect, actExportView});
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

    QMenu* view_options = MainMenu1->addMenu("O&ptions");
    menuShowHints = view_options->addAction("Show Hints");
    menuShowHints->setObjectName("menuShowHints");
    menuShowHints->setCheckable(true);
    connect(menuShowHints, &QAction::triggered, this, [this](bool checked) { ShowHints(checked); });
    menuShowStandard = view_options->addAction("Standard");
    menuShowStandard->setObjectName("menuShowStandard");
    menuShowWooden = view_options->addAction("Wooden");
    menuShowWooden->setObjectName("menuShowWooden");
    menuShowMarble = view_options->addAction("Marble");
    menuShowMarble->setObjectName("menuShowMarble");
    connect_scheme_item(menuShowStandard, 0);
    connect_scheme_item(menuShowWooden, 1);
    connect_scheme_item(menuShowMarble, 2);

    QMenu* help = MainMenu1->addMenu("&Help");
    help->addActions({actAbout, actHelpFile});
    help->addSeparator();
    help->addActions({actVisitTovinWebsite, actVisitVelmWebsite, actVisitFerloWebsite});

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    PopupMenu1->addActions({actBrowseMailOrPrint, actBookPageFavorite, actBookPageNotFavorite, actSortTitles});
    connect(lvTitles, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(lvTitles->viewport()->mapToGlobal(at)); });
    connect(tvRecord, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(tvRecord->viewport()->mapToGlobal(at)); });
}

void TfrmMain::connect_scheme_item(QAction* item, std::int8_t scheme)
{
    item->setCheckable(true);
    connect(item, &QAction::triggered, this, [this, item, scheme](bool checked) {
        // Qt has just toggled the mark; a click on the checked item changes nothing.
        if (!checked) {
            item->setChecked(true);
            return;
        }
        SetColorScheme(scheme);
    });
}

bool TfrmMain::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ToolTip && !hints_) {
        const auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->window() == this)
            return true;
    }
    if (event->type() == QEvent::MouseButtonDblClick
        && (watched == tvRecord->viewport() || watched == lvTitles->viewport())) {
        // Let the view handle the click first, so the row under it is selected.
        QMetaObject::invokeMethod(actBrowseMailOrPrint, &QAction::trigger, Qt::QueuedConnection);
    }
    return QMainWindow::eventFilter(watched, event);
}

void TfrmMain::ShowHints(bool on)
{
    hints_ = on;
    menuShowHints->setChecked(on);
    options().set("HINTS", on ? "1" : "0");
}

void TfrmMain::SetColorScheme(std::int8_t scheme)
{
    QColor font_colour = Qt::black;
    bool bold = false;
    QBrush background(desktop_colour);
    QAction* checked_item = menuShowStandard;
    if (scheme == 1) {
        font_colour = QColor(255, 255, 0);
        bold = true;
        background = QBrush(imgWooden);
        checked_item = menuShowWooden;
    } else if (scheme == 2) {
        font_colour = QColor(0, 128, 0);
        bold = true;
        background = QBrush(imgMarble);
        checked_item = menuShowMarble;
    }

    QFont window_font = font();
    window_font.setBold(bold);
    setFont(window_font);
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, font_colour);
    palette.setColor(QPalette::ButtonText, font_colour);
    palette.setBrush(QPalette::Window, background);
    setPalette(palette);
    for (QWidget* widget : std::initializer_list<QWidget*>{menuBar(), Panel2, Panel3, Panel5, Panel6}) {
        QPalette own = widget->palette();
        own.setBrush(QPalette::Window, background);
        widget->setPalette(own);
        widget->setAutoFillBackground(true);
    }
    for (QAction* item : {menuShowStandard, menuShowWooden, menuShowMarble})
        item->setChecked(item == checked_item);
    set_colour(tvRecord, QPalette::Text, Qt::black);
    options().set("COLORS", zstring(std::to_string(scheme)));
}

void TfrmMain::SetStatusMessage(const zstring& text)
{
    status_panels_[1]->setText(display_text(text));
}

QString TfrmMain::status_mode() const
{
    return status_panels_[0]->text();
}

QString TfrmMain::status_message() const
{
    return status_panels_[1]->text();
}

void TfrmMain::ShowWelcomePage(unsigned capacity)
{
    if (capacity)
        book_.records().reserve(capacity, 0);
    titles_->clear();
    show_page(BuildWelcomePage());
    // No recipe is shown, so none is shown as a favourite.
    icFavorite->hide();
}

void TfrmMain::show_page(const zstring& html)
{
    viewer_html_ = html;
    tvRecord->setHtml(display_text(html));
}

QPixmap TfrmMain::book_icon(int number) const
{
    if (number < 0 || static_cast<std::size_t>(number) >= ImageList2.size())
        return QPixmap();
    return ImageList2[static_cast<std::size_t>(number)];
}

void TfrmMain::FillLibraryList()
{
    lvLibrary->clear();
    Array<BookDatabase> books;
    if (!DefaultFolderLibrary(program_dir_).ListBooks(books)) {
        SetStatusMessage("Library is empty");
        return;
    }
    for (const BookDatabase& book : books)
        lvLibrary->addItem(bytes_item(book.title(), QIcon(book_icon(book.icon_number()))));
}

void TfrmMain::OpenSelectedBook()
{
    const QList<QListWidgetItem*> selected = lvLibrary->selectedItems();
    if (selected.isEmpty())
        return;
    const zstring name = item_bytes(selected.first());
    if (!DefaultFolderLibrary(program_dir_).FindBook(name, book_)) {
        FillLibraryList();
        SetStatusMessage("Error: Book not found!");
        prompts_.message_box("Error: Book not found!");
        return;
    }
    ListTitles(filter_all);
    SetViewMode(view_all);
    if (book_.damaged())
        SetStatusMessage(damaged_book_message(book_.record_count()));
    icFavorite->hide();
}

void TfrmMain::icCategoryClick()
{
    const QList<QListWidgetItem*> selected = lvLibrary->selectedItems();
    if (!selected.isEmpty())
        prompts_.message_box(item_bytes(selected.first()));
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

void TfrmMain::ListTitles(std::uint8_t filter)
{
    ShowWelcomePage(0);
    icCategory->setPixmap(book_icon(book_.icon_number()));
    if (book_.record_count() == 0) {
        book_.Load();
        search_marks_.clear();
    }

    std::vector<char> found;
    if (filter == filter_search)
        SearchRecords(book_.records(), search_words_, found, search_marks_);
    std::vector<unsigned> rows;
    rows.reserve(book_.record_count());
    for (unsigned n = 0; n < book_.record_count(); ++n) {
        bool listed = true;
        if (filter == filter_search) {
            listed = found[n] != 0;
        } else if (filter == filter_best) {
            listed = book_.HasMark(n, favorite_mark_key) && !book_.HasMark(n, favorite_mark_key, "0");
        } else if (filter == filter_selected) {
            listed = book_.HasMark(n, selection_mark_key);
        }
        if (!listed)
            continue;
        rows.push_back(n);
    }
    titles_->assign(std::move(rows));
}

void TfrmMain::AddTitleItem(const NameTaggedRecord& record)
{
    titles_->append(record.record_index());
}

QString TfrmMain::title_caption(unsigned position) const
{
    if (position >= book_.record_count())
        return QString();
    const std::string_view title = TitleCaption(book_.record(position));
    return display_text(zstring(title.data(), title.size()));
}

void TfrmMain::SetViewMode(std::uint8_t mode)
{
    static const char* const names[] = {"   SEARCH", "   ALL", "   BEST"};
    QColor colour = QApplication::palette().color(QPalette::Base);
    if (mode == view_search)
        colour = lbContains->palette().color(QPalette::Base);
    else if (mode == view_all)
        colour = lvLibrary->palette().color(QPalette::Base);
    else if (mode == view_best)
        colour = lime;
    set_colour(lvTitles, QPalette::Base, colour);
    status_panels_[0]->setText(mode <= view_best ? names[mode] : " ");
    status_panels_[1]->setText(QString("  Viewing %1 items.").arg(sorted_titles_->rowCount()));
}

bool TfrmMain::selected_position(unsigned& position) const
{
    const QModelIndexList selected = lvTitles->selectionModel()->selectedIndexes();
    return !selected.isEmpty() && titles_->position_at(sorted_titles_->mapToSource(selected.first()), position)
           && position < book_.record_count();
}

std::vector<unsigned> TfrmMain::listed_positions() const
{
    std::vector<unsigned> positions;
    const int rows = sorted_titles_->rowCount();
    positions.reserve(static_cast<std::size_t>(rows));
    for (int row = 0; row < rows; ++row) {
        unsigned position = 0;
        if (titles_->position_at(sorted_titles_->mapToSource(sorted_titles_->index(row, 0)), position)
            && position < book_.record_count())
            positions.push_back(position);
    }
    return positions;
}

zstring TfrmMain::RecordPage(unsigned position) const
{
    NameTaggedRecord shown(book_.record(position));
    if (const std::vector<zstring>* words = search_marks_.words_of(position)) {
        std::vector<const zstring*> marked;
        for (const zstring& word : *words)
            marked.push_back(&word);
        HighlightWords(shown, marked);
    }
    return RecordToHtml(shown);
}

void TfrmMain::lvTitlesClick()
{
    if (!lvTitles->selectionModel()->hasSelection()) {
        show_page(recipe_not_available_page);
        return;
    }
    unsigned position = 0;
    if (!selected_position(position)) {
        show_page(book_not_loaded_page);
        return;
    }
    std::string_view mark;
    icFavorite->setVisible(book_.record_marks()[position].value(favorite_mark_key, mark) && !mark.empty() &&
                           mark[0] == '1');
    Panel5->update();
    show_page(RecordPage(position));
}

void TfrmMain::CollectSearchWords()
{
    search_words_.clear();
    for (int n = 0; n < lbContains->count(); ++n)
        search_words_.append(item_bytes(lbContains->item(n)));
}

void TfrmMain::actSearchStringAddSearchExecute()
{
    zstring word;
    prompts_.input_text("Search", "Include recipes containing:", word);
    if (word.empty())
        return;
    lbContains->insertItem(0, bytes_item(word));
    CollectSearchWords();
}

void TfrmMain::actSearchStringRemoveExecute()
{
    const QList<QListWidgetItem*> selected = lbContains->selectedItems();
    if (selected.isEmpty())
        return;
    delete selected.first();
    CollectSearchWords();
    if (search_words_.count() == 0)
        ListTitles(filter_unfiltered);
}

void TfrmMain::actSearchStringEmptyExecute()
{
    lbContains->clear();
    CollectSearchWords();
    ListTitles(filter_all);
    SetViewMode(view_all);
}

void TfrmMain::actSearchNoneExecute()
{
    search_words_.clear();
    ListTitles(filter_all);
    SetViewMode(view_all);
}

void TfrmMain::actBookSearchExecute()
{
    ShowWelcomePage(0);
    CollectSearchWords();
    if (search_words_.count() == 0) {
        ListTitles(filter_unfiltered);
        SetViewMode(view_all);
        return;
    }
    ListTitles(filter_search);
    SetViewMode(view_search);
}

void TfrmMain::mark_selected_record(const char* mark)
{
    unsigned position = 0;
    selected_position(position);
    book_.SetMark(position, favorite_mark_key, mark);
    lvTitlesClick();
    write_favorites();
}

void TfrmMain::write_favorites()
{
    if (!book_.WriteFavorites())
        SetStatusMessage(favorites_not_saved_message);
}

void TfrmMain::actBookPageFavoriteExecute()
{
    unsigned position = 0;
    if (!selected_position(position)) {
        lvTitlesClick();
        return;
    }
    mark_selected_record("1");
}

void TfrmMain::actBookPageNotFavoriteExecute()
{
    unsigned position = 0;
    if (selected_position(position))
        mark_selected_record("0");
}

void TfrmMain::actBookShowAllFavoritesExecute()
{
    ShowWelcomePage(0);
    CollectSearchWords();
    ListTitles(filter_best);
    SetViewMode(view_best);
}

void TfrmMain::actSortTitlesExecute()
{
    sorted_titles_->sort(0, Qt::AscendingOrder);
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
    const bool shown = selected_position(position);
    const zstring page = shown ? RecordPage(position) : BuildWelcomePage();
    zstring path;
    if (!WriteBrowserExport(page, shown, program_dir_, path)) {
        prompts_.message_box(browser_export_refused_message);
        return;
    }
    shell_.open_local_file(path);
}

void TfrmMain::actBookPagePrintExecute()
{
    unsigned position = 0;
    if (!selected_position(position))
        return;
    zstring error;
    if (!PrintRecord(book_.records().record(position), print_runner_, program_dir_, error))
        prompts_.message_box(zstring("Unable to print. ") + error);
}
