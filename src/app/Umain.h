// The main window: library panel, title list, recipe page, search words,
// favourites, options and the menus that reach them.
#pragma once

#include "Common.h"
#include "SearchWords.h"
#include "array.h"
#include "zstring.h"

#include <QMainWindow>
#include <QPixmap>

#include <cstdint>
#include <memory>
#include <vector>

class ClickableLabel;
class DeveloperTools;
class PrintDriverRunner;
class Prompts;
class QAction;
class QFrame;
class QLabel;
class QListView;
class QListWidget;
class QMenu;
class QSortFilterProxyModel;
class QTextBrowser;
class QToolButton;
class Shell;
class TitleListModel;

class TfrmMain : public QMainWindow {
    Q_OBJECT
public:
    // Which records ListTitles lists.
    enum TitleFilter : std::uint8_t {
        filter_search = 0,
        filter_all = 1,
        filter_best = 2,
        filter_selected = 3,
        filter_unfiltered = 4,
    };
    enum ViewMode : std::uint8_t { view_search = 0, view_all = 1, view_best = 2 };

    // The options file is read here and written when the window is destroyed.
    TfrmMain(Prompts& prompts, Shell& shell, PrintDriverRunner& print_runner, const zstring& program_dir,
             QWidget* parent = nullptr);
    ~TfrmMain() override;

    void ShowHints(bool on);
    void SetColorScheme(std::int8_t scheme);
    void SetStatusMessage(const zstring& text);
    // Empties the title list and shows the start page; a non-zero capacity
    // makes room for that many records in the open book first.
    void ShowWelcomePage(unsigned capacity);

    void FillLibraryList();
    void OpenSelectedBook();

    void ListTitles(std::uint8_t filter);
    void SetViewMode(std::uint8_t mode);
    // Appends a row for the open book's record at the record's index.
    void AddTitleItem(const NameTaggedRecord& record);
    void lvTitlesClick();
    // The page of the open book's record at the position, with its search
    // marks.
    zstring RecordPage(unsigned position) const;
    void CollectSearchWords();

    // The position in the open book of the selected row's record; false when
    // no row is selected or its record is gone.
    bool selected_position(unsigned& position) const;
    // The open book's positions of the listed rows, in the order shown.
    std::vector<unsigned> listed_positions() const;

    BookDatabase& open_book() { return book_; }
    Prompts& prompts() { return prompts_; }
    Shell& shell() { return shell_; }
    const zstring& program_dir() const { return program_dir_; }
    NameTaggedRecord& options() { return options_->options(); }
    const Array<zstring>& search_words() const { return search_words_; }
    // The HTML the record viewer was last given, as bytes.
    const zstring& viewer_html() const { return viewer_html_; }
    QString status_mode() const;
    QString status_message() const;
    bool hints_shown() const { return hints_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A running import is allowed to finish and save its book first.
    void closeEvent(QCloseEvent* event) override;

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
    void icCategoryClick();

private:
    void FormCreate();
    void build_panels();
    void build_actions();
    void build_menus();
    void connect_developer_tools();
    QAction* make_action(const char* name, const char* category, const char* caption, const char* hint,
                         const char* icon);
    void connect_scheme_item(QAction* item, std::int8_t scheme);
    void show_page(const zstring& html);
    QString title_caption(unsigned position) const;
    QPixmap book_icon(int number) const;
    void mark_selected_record(const char* mark);
    void write_favorites();

    Prompts& prompts_;
    Shell& shell_;
    DeveloperTools* developer_tools_ = nullptr;
    PrintDriverRunner& print_runner_;
    zstring program_dir_;

    BookDatabase book_;
    Array<zstring> search_words_;
    SearchMarks search_marks_;
    std::unique_ptr<ProgramOptions> options_;

    bool hints_ = true;
    zstring viewer_html_;
    std::vector<QPixmap> ImageList2;
    QPixmap imgWooden;
    QPixmap imgMarble;

    QFrame* Panel1 = nullptr;
    QFrame* Panel2 = nullptr;
    QFrame* Panel3 = nullptr;
    QFrame* Panel4 = nullptr;
    QFrame* Panel5 = nullptr;
    QFrame* Panel6 = nullptr;
    QFrame* Panel7 = nullptr;
    QLabel* Label1 = nullptr;
    QToolButton* spbtnAll = nullptr;
    QToolButton* spbtnSearch = nullptr;
    QToolButton* spbtnBest = nullptr;
    QToolButton* BitBtn1 = nullptr;
    QToolButton* BitBtn2 = nullptr;
    QToolButton* BitBtn3 = nullptr;
    QListWidget* lbContains = nullptr;
    QListView* lvTitles = nullptr;
    TitleListModel* titles_ = nullptr;
    QSortFilterProxyModel* sorted_titles_ = nullptr;
    QListWidget* lvLibrary = nullptr;
    ClickableLabel* icCategory = nullptr;
    QLabel* icFavorite = nullptr;
    QTextBrowser* tvRecord = nullptr;
    QLabel* status_panels_[2] = {nullptr, nullptr};

    QMenu* mnuListDeveloper = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* menuShowHints = nullptr;
    QAction* menuShowStandard = nullptr;
    QAction* menuShowWooden = nullptr;
    QAction* menuShowMarble = nullptr;

    QAction* actBookImport = nullptr;
    QAction* actAbout = nullptr;
    QAction* actVisitTovinWebsite = nullptr;
    QAction* actBookSearch = nullptr;
    QAction* actBookPagePrint = nullptr;
    QAction* actImportTovinHtml = nullptr;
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
};
