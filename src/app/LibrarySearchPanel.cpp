/*
 * Runs Find in Library. Return in the search box asks the worker to bring the index up to date and
 * to find the query, and each request's serial is kept so only the newest answer reaches the
 * results view. When an index update brings in books, the last query is asked again so its hits
 * include them. Choosing a row, by click or by keyboard selection, emits the hit with the query's
 * stems, and Escape in the box or the list emits closed. Lasting lines go out through
 * statusMessage, passing ones through progressMessage.
 */
#include "LibrarySearchPanel.h"

#include "AppFonts.h"
#include "Common.h"
#include "LibraryResultModel.h"
#include "PlainLineEdit.h"
#include "WidgetLook.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QHeaderView>
#include <QTreeView>
#include <QLocale>
#include <QVBoxLayout>

namespace {

// One gets the singular; other counts use the locale's grouping, so 1234 may read as 1,234 recipes
// and zero as 0 recipes.
QString recipes(std::uint64_t count)
{
    return count == 1 ? QString("1 recipe") : QLocale().toString(static_cast<qulonglong>(count)) + " recipes";
}

}  // namespace

LibrarySearchPanel::LibrarySearchPanel(const DefaultFolderLibrary& library, const zstring& program_dir,
                                       QWidget* parent)
    : QWidget(parent)
    , worker_(new LibrarySearchWorker(library.library_directory().path(), ProgramIndexFolder(program_dir), this))
    , model_(new LibraryResultModel(this))
{
    setObjectName("LibrarySearchPanel");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    ebLibrarySearch = new PlainLineEdit(this);
    ebLibrarySearch->setObjectName("ebLibrarySearch");
    ebLibrarySearch->setHint("Find in every book: words, \"a phrase\", -word, title:, category:, "
                             "ingredient: (Return)");
    ebLibrarySearch->setToolTip("Finds the recipes of every book that hold all the words, in any form and letter "
                                "case, with or without accents. Return searches; Escape goes back.");
    ebLibrarySearch->setClearButtonEnabled(true);
    ebLibrarySearch->installEventFilter(this);
    layout->addWidget(ebLibrarySearch);

    lvLibraryResults = new QTreeView(this);
    lvLibraryResults->setObjectName("lvLibraryResults");
    lvLibraryResults->setToolTip("The recipes found, best first. Choose one to read it.");
    lvLibraryResults->setFont(sans_font(12, true));
    look::set_colour(lvLibraryResults, QPalette::Text, Qt::black);
    lvLibraryResults->setModel(model_);
    lvLibraryResults->setIconSize(QSize(20, 20));
    lvLibraryResults->setRootIsDecorated(false);
    lvLibraryResults->setUniformRowHeights(true);
    lvLibraryResults->setAllColumnsShowFocus(true);
    // The title takes the room the book and the categories leave.
    QHeaderView* header = lvLibraryResults->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setSectionResizeMode(LibraryResultModel::title_column, QHeaderView::Stretch);
    lvLibraryResults->setSelectionMode(QAbstractItemView::SingleSelection);
    lvLibraryResults->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvLibraryResults->installEventFilter(this);
    layout->addWidget(lvLibraryResults, 1);

    connect(ebLibrarySearch, &QLineEdit::returnPressed, this, &LibrarySearchPanel::Search);
    connect(lvLibraryResults, &QTreeView::clicked, this, &LibrarySearchPanel::ChooseCurrent);
    // Arrow keys choose too, as in the title list.
    connect(lvLibraryResults->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        // While a mouse button is down the selection comes from a click, which clicked then
        // chooses on release; without this check a click would choose twice.
        if (lvLibraryResults->selectionModel()->hasSelection() && QApplication::mouseButtons() == Qt::NoButton)
            ChooseCurrent();
    });
    connect(worker_, &LibrarySearchWorker::found, this, &LibrarySearchPanel::ShowFound);
    connect(worker_, &LibrarySearchWorker::progress, this, &LibrarySearchPanel::ShowProgress);
    connect(worker_, &LibrarySearchWorker::updated, this, &LibrarySearchPanel::IndexUpdated);
    connect(worker_, &LibrarySearchWorker::waiting, this, [this] {
        emit progressMessage("  Another program is updating the library index; waiting for it...");
    });
}

void LibrarySearchPanel::Start()
{
    ebLibrarySearch->setFocus(Qt::ShortcutFocusReason);
    // Selecting the old query lets typing replace it.
    ebLibrarySearch->selectAll();
    worker_->Update();
}

bool LibrarySearchPanel::eventFilter(QObject* watched, QEvent* event)
{
    // Both the box and the list have this filter, so Escape in either is swallowed here and
    // neither widget acts on it.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        emit closed();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void LibrarySearchPanel::SetStatus(const QString& text)
{
    status_ = text;
    emit statusMessage(text);
}

void LibrarySearchPanel::Search()
{
    // Books changed since the last search are indexed meanwhile; the search
    // runs again once they are.
    worker_->Update();
    shown_query_ = ebLibrarySearch->text().toStdString();
    // This request's serial replaces the last one, so answers to earlier searches are dropped when
    // they arrive.
    newest_serial_ = worker_->Find(shown_query_, listed_results);
}

void LibrarySearchPanel::ShowFound(std::shared_ptr<const LibrarySearchWorker::Found> found)
{
    if (found->serial != newest_serial_)
        return;
    const LibraryResults& results = found->results;
    // The hits are shown even when the search failed, and the stems are kept for ChooseCurrent to
    // pass on.
    model_->Assign(results.hits);
    stems_ = results.stems;
    if (!found->ok) {
        SetStatus(QString::fromStdString(found->message.str()));
        return;
    }
    QString text;
    // With 250 found, not exact, and 100 hits, the last case reads Found about 250 recipes; the
    // best 100 are listed.
    if (results.hits.empty())
        text = "  No recipe found.";
    else if (results.hits.size() >= results.found && results.exact)
        text = "  Found " + recipes(results.found) + ".";
    else
        text = QString("  Found %1%2; the best %3 are listed.")
                   .arg(results.exact ? "" : "about ", recipes(results.found))
                   .arg(results.hits.size());
    // Added while books are still being indexed, such as (3 of 10 books indexed so far).
    if (results.books_searched < results.books)
        text += QString(" (%1 of %2 books indexed so far)").arg(results.books_searched).arg(results.books);
    SetStatus(text);
}

void LibrarySearchPanel::ShowProgress(const LibraryIndex::Progress& progress)
{
    // The share is cut, not rounded: 0.427 shows as 42%.
    emit progressMessage(QString("  Indexing the library: %1 of %2 books, %3%...")
                             .arg(progress.books_done)
                             .arg(progress.books_to_index)
                             .arg(static_cast<int>(progress.share * 100)));
}

void LibrarySearchPanel::IndexUpdated(const LibraryIndex::Outcome& outcome)
{
    if (!outcome.message.empty()) {
        SetStatus(QString::fromStdString(outcome.message.str()));
        return;
    }
    // No book was newly indexed, so the results shown are still current.
    if (outcome.indexed == 0)
        return;
    // The query is asked again under a new serial, so any answer still pending from before is
    // dropped.
    if (!shown_query_.empty())
        newest_serial_ = worker_->Find(shown_query_, listed_results);
    else
        emit progressMessage(QString("  The library is indexed: %1 books.").arg(outcome.books));
}

void LibrarySearchPanel::ChooseCurrent()
{
    // No current row, or an index from another model, chooses nothing.
    if (const LibraryHit* hit = model_->hit(lvLibraryResults->currentIndex()))
        emit resultChosen(*hit, stems_);
}
