// Find in Library: a query over every book of the library, the recipes
// found listed best first with their books (and pictures) and categories. The
// index is brought up to date in the background when the panel starts and
// before each search; meanwhile the books already indexed are searched,
// and the search runs again once the index has caught up.
#pragma once

#include "LibrarySearchWorker.h"
#include "PlainLineEdit.h"
#include "zstring.h"

#include <QWidget>

#include <memory>
#include <set>
#include <string>

class DefaultFolderLibrary;
class LibraryResultModel;
class QTreeView;

class LibrarySearchPanel : public QWidget {
    Q_OBJECT
public:
    // The recipes listed: the best of them.
    static constexpr unsigned listed_results = 100;

    // The index of the library's books lies in the program's cache folder.
    LibrarySearchPanel(const DefaultFolderLibrary& library, const zstring& program_dir, QWidget* parent = nullptr);

    // Puts the cursor in the field and brings the index up to date.
    void Start();
    PlainLineEdit* field() const { return ebLibrarySearch; }
    QTreeView* results() const { return lvLibraryResults; }
    // What the status bar was last told about the search.
    const QString& status() const { return status_; }

signals:
    // A recipe found was chosen; its page marks the words of the stems.
    void resultChosen(const LibraryHit& hit, const std::set<std::string>& stems);
    // An outcome, and progress.
    void statusMessage(const QString& text);
    void progressMessage(const QString& text);
    // Escape: back to the listing before.
    void closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Search();
    void ShowFound(std::shared_ptr<const LibrarySearchWorker::Found> found);
    void ShowProgress(const LibraryIndex::Progress& progress);
    void IndexUpdated(const LibraryIndex::Outcome& outcome);
    void ChooseCurrent();
    void SetStatus(const QString& text);

    LibrarySearchWorker* worker_;
    LibraryResultModel* model_;
    PlainLineEdit* ebLibrarySearch;
    QTreeView* lvLibraryResults;
    QString status_;
    // The query whose results are listed, and the newest asked for.
    std::string shown_query_;
    unsigned newest_serial_ = 0;
    std::set<std::string> stems_;
};
