// The main window: it assembles the library, search-word, title and recipe
// panels, the menus and the actions, and the status bar, and connects them.
#pragma once

#include "OpenBook.h"
#include "TypedSearch.h"
#include "zstring.h"

#include <QMainWindow>

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

class Appearance;
class CategoryPanel;
class CookbookExport;
class DefaultFolderLibrary;
class DeveloperTools;
class LibraryPanel;
class LibrarySearchPanel;
struct LibraryHit;
class PrintDriverRunner;
class ProgramOptions;
class Prompts;
class QAction;
class StatusText;
class QMenu;
class QSplitter;
class QStackedWidget;
class RecipePanel;
class SearchWordsPanel;
class Shell;
class TitlePanel;
struct WindowSettings;

class TfrmMain : public QMainWindow {
    Q_OBJECT
public:
    enum ViewMode : std::uint8_t { view_search = 0, view_all = 1, view_best = 2 };

    // Everything the window works with is made by its owner: the program,
    // or a test with fakes.
    TfrmMain(Prompts& prompts, Shell& shell, PrintDriverRunner& print_runner, const DefaultFolderLibrary& library,
             OpenBook& book, ProgramOptions& options, const zstring& program_dir, QWidget* parent = nullptr);
    ~TfrmMain() override;

    // An outcome: it stays until the user's next click or key.
    void SetStatusMessage(const zstring& text);
    // Progress, shown unless an outcome is waiting to be read.
    void ShowProgress(const zstring& text);
    // Empties the title list and shows the start page.
    void ShowWelcomePage();
    void FillLibraryList();
    void ListTitles(TitleFilter filter);
    // Lists the recipes of one category, cuisine or keyword, as the
    // favourites are listed.
    void ListCategory(const zstring& name);
    void SetViewMode(std::uint8_t mode);
    void lvTitlesClick();

    // The position in the open book of the selected row's record; false when
    // no row is selected or its record is gone.
    bool selected_position(unsigned& position) const;
    // The HTML the record viewer was last given, as bytes.
    const zstring& viewer_html() const;
    QString status_mode() const;
    QString status_message() const;
    bool hints_shown() const;
    const SearchOptions& search_options() const { return search_options_; }

protected:
    // Any click or key in the window counts as the outcome having been read.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A running import is allowed to finish and save its book first: the
    // window stays until it has, then closes.
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void actBookImportExecute();
    void actAboutExecute();
    void actSetDeveloperModeExecute();
    void actSearchStringAddSearchExecute();
    void actSearchStringRemoveExecute();
    void actSearchStringEmptyExecute();
    void actSearchNoneExecute();
    void actBookSearchExecute();
    void actBookPageFavoriteExecute();
    void actBookPageNotFavoriteExecute();
    void actBookShowAllFavoritesExecute();
    void actSortTitlesExecute();
    void actBrowseMailOrPrintExecute();
    void actBookPagePrintExecute();
    void actPrintViewExecute();
    void actPrintPreviewExecute();
    void actUndoExecute();
    void icCategoryClick();
    void OpenBookNamed(const zstring& title, const zstring& file_name);
    // Return in the search field: the text joins the words.
    void TypedWordEntered(const zstring& word);
    void SetSearchOptions(const SearchOptions& options);

private:
    void FormCreate();
    void BuildActions();
    void BuildPanels();
    void BuildMenus();
    void ConnectDeveloperTools();
    QAction* MakeAction(const char* name, const char* category, const char* caption, const char* hint,
                         const char* icon);
    // Lists the whole book again after it changed.
    void BookReplaced();
    // Lists the book read again as it was listed, and shows the recipe that
    // was shown, found by its title.
    void BookReadAgain();
    // Before a new listing: the typing is over, the start page is shown.
    void StartListing();
    // Opens a link of a recipe's page in the web browser; a page's other
    // links (files, programs, other pages of its own) are not followed.
    void OpenPageLink(const zstring& address);
    // Marks the shown recipe a favourite ("1") or not ("0"), and says so.
    void MarkSelectedRecord(const char* mark);
    // The commands that act on the shown recipe can be used only while one
    // is shown.
    void UpdateRecipeCommands();
    // Edit > Undo names what it would undo, and is there only then.
    void ShowUndo();
    // Says how many rows the title list holds.
    void ShowItemCount();
    // A typed search is listed: the start page replaces a recipe no longer
    // listed.
    void ShowTypedListing(bool shown_kept);
    // Ends the typing in the search field, which empties.
    void EndTypedSearch(TypedSearch::Ending ending);
    // Asks for the counts of the listed words that have none.
    void RequestMissingCounts();
    // Find in Library takes the title list's place until Escape, which
    // brings back the listing from before.
    void ShowLibrarySearch();
    void LeaveLibrarySearch();
    // Opens the recipe's book, when it is not the open one, and shows the
    // recipe with the words found marked.
    void OpenLibraryResult(const LibraryHit& hit, const std::set<std::string>& stems);
    void ApplySettings(const WindowSettings& settings);
    // Gives the top strip and the library panel their sizes in the room
    // the window has now.
    void PlacePanes();
    WindowSettings current_settings() const;
    // Opens the book and shows the recipe the last run ended with, when
    // both are still there.
    void ReturnToLeftOff(const WindowSettings& settings);
    // Runs a print through the print driver, whose print dialog is a program
    // of its own; a failure is said in a message box.
    void PrintThroughDriver(const std::function<bool(zstring& error)>& print);

    Prompts& prompts_;
    Shell& shell_;
    PrintDriverRunner& print_runner_;
    const DefaultFolderLibrary& library_folder_;
    OpenBook& book_;
    ProgramOptions& options_;
    zstring program_dir_;
    // Set when a close waits for a running import.
    bool close_after_import_ = false;
    bool outcome_shown_ = false;
    bool library_empty_ = false;
    SearchOptions search_options_;
    // What the title list lists, to list it again when the book is read again.
    TitleFilter listed_filter_ = filter_all;
    // The recipe shown before the book was read again: its position and title.
    struct Place {
        bool shown = false;
        unsigned position = 0;
        zstring title;
    };
    Place place_;
    // The status bar from before the typing in the search field, which
    // going back shows again.
    struct StatusTexts {
        QString mode;
        QString message;
    };
    StatusTexts before_typing_;
    // The status bar and the open book from before Find in Library.
    struct BeforeLibrarySearch {
        QString mode;
        QString message;
        zstring book;
    };
    std::optional<BeforeLibrarySearch> before_library_search_;
    TypedSearch* typed_ = nullptr;

    LibraryPanel* library_ = nullptr;
    SearchWordsPanel* words_ = nullptr;
    CategoryPanel* categories_ = nullptr;
    TitlePanel* titles_ = nullptr;
    LibrarySearchPanel* library_search_ = nullptr;
    // The title list, or Find in Library in its place.
    QStackedWidget* title_stack_ = nullptr;
    RecipePanel* recipe_ = nullptr;
    Appearance* appearance_ = nullptr;
    DeveloperTools* developer_tools_ = nullptr;
    CookbookExport* cookbook_ = nullptr;
    StatusText* status_panels_[2] = {nullptr, nullptr};
    QSplitter* Splitter1 = nullptr;
    QSplitter* Splitter2 = nullptr;
    // The top strip's height and the library panel's width to start with;
    // placed when the window is shown, at the size it is shown at.
    int top_strip_ = 96;
    int library_width_ = 152;
    bool panes_pending_ = true;

    QMenu* mnuListDeveloper = nullptr;
    QMenu* PopupMenu1 = nullptr;

    QAction* actBookImport = nullptr;
    QAction* actAbout = nullptr;
    QAction* actVisitTovinWebsite = nullptr;
    QAction* actBookSearch = nullptr;
    QAction* actBookPagePrint = nullptr;
    QAction* actImportTovinHtml = nullptr;
    QAction* actImportRecipeFolder = nullptr;
    QAction* actSearchStringAddSearch = nullptr;
    QAction* actSearchStringRemove = nullptr;
    QAction* actSearchStringEmpty = nullptr;
    QAction* actSearchNone = nullptr;
    QAction* actBookPageFavorite = nullptr;
    QAction* actBookPageNotFavorite = nullptr;
    QAction* actBookShowAllFavorites = nullptr;
    QAction* actVisitVelmWebsite = nullptr;
    QAction* actVisitFerloWebsite = nullptr;
    QAction* actSortTitles = nullptr;
    QAction* actSetDeveloperMode = nullptr;
    QAction* actDetectDuplicates = nullptr;
    QAction* actRandomSelect = nullptr;
    QAction* actExportView = nullptr;
    QAction* actHelpFile = nullptr;
    QAction* actDELETE_Duplicates = nullptr;
    QAction* actDELETE_Record = nullptr;
    QAction* actCSVTitleExport = nullptr;
    QAction* actBrowseMailOrPrint = nullptr;
    // Added for today's screens: the menu entry of printing, the search
    // field's key, the search options and the page's zoom.
    QAction* actPagePrint = nullptr;
    QAction* actFindTyped = nullptr;
    QAction* actMatchCase = nullptr;
    QAction* actMatchAllWords = nullptr;
    QAction* actZoomIn = nullptr;
    QAction* actZoomOut = nullptr;
    QAction* actZoomReset = nullptr;
    QAction* actSaveViewAsCookbook = nullptr;
    QAction* actPrintView = nullptr;
    QAction* actFindInLibrary = nullptr;
    QAction* actChooseCategory = nullptr;
    QAction* actQuit = nullptr;
    QAction* actUndo = nullptr;
    QAction* actPrintPreview = nullptr;
};
