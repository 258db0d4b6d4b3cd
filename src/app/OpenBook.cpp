/*
 * Keeps the open BookDatabase with the state derived from it: kept search marks, a background
 * listing's marks, a library hit, cached categories and an undo snapshot. Paths that replace the
 * records go through Take or RecordsChanging, which drop that state and stop the searches first.
 * Writes go through Change, which asks BookChange about the book on disk and then runs the write,
 * reports busy, or reads the book again. A file system watcher restarts a single-shot timer, so a
 * burst of notices ends in one CheckDisk.
 */
#include "OpenBook.h"

#include "BookChange.h"
#include "Maintenance.h"
#include "RecordPage.h"

#include <QFile>
#include <QFileSystemWatcher>
#include <QTimer>

#include <algorithm>

namespace {

const char* const favorites_not_saved_message = "Error: Favorites could not be saved.";
const char* const not_saved_yet_message = "The new book is not saved yet; nothing was changed.";
constexpr int settle_ms = 200;

}  // namespace

// book_ is declared before background_, so its records exist when the background search is given
// them.
OpenBook::OpenBook(const DefaultFolderLibrary& library, QObject* parent)
    : QObject(parent)
    , library_(library)
    , watcher_(new QFileSystemWatcher(this))
    , settle_(new QTimer(this))
    , background_(book_.records())
{
    connect(&background_, &BackgroundSearch::finished, this, &OpenBook::searched);
    settle_->setSingleShot(true);
    settle_->setInterval(settle_ms);
    connect(settle_, &QTimer::timeout, this, &OpenBook::CheckDisk);
    // Starting a running single-shot timer restarts it, so notices 50 ms apart keep pushing the
    // check back until 200 ms pass without one.
    connect(watcher_, &QFileSystemWatcher::fileChanged, settle_, qOverload<>(&QTimer::start));
    connect(watcher_, &QFileSystemWatcher::directoryChanged, settle_, qOverload<>(&QTimer::start));
}

OpenBook::~OpenBook() = default;

// Words come in the order kept marks, background listing, library hit; the linear find skips any
// word already added, so each is marked once and keeps its first place.
std::vector<zstring> OpenBook::marked_words(unsigned position) const
{
    std::vector<zstring> words;
    auto add = [&words](const std::vector<zstring>* more) {
        if (more)
            for (const zstring& word : *more)
                if (std::find(words.begin(), words.end(), word) == words.end())
                    words.push_back(word);
    };
    add(search_marks_.words_of(position));
    if (shown_search_)
        add(shown_search_->marks.words_of(position));
    if (found_ && found_->position == position)
        add(&found_->words);
    return words;
}

zstring OpenBook::page(unsigned position, double scale) const
{
    NameTaggedRecord shown = ScaledRecord(book_.record(position), scale);
    HighlightWords(shown, marked_words(position));
    return RecordToHtml(shown);
}

zstring OpenBook::view_page(unsigned position, double scale) const
{
    return RecipeViewPage(book_.record(position), marked_words(position), scale);
}

const CategoryIndex& OpenBook::categories() const
{
    // categories_ is mutable so this const getter can fill the cache on first use; RecordsChanging
    // empties it.
    if (!categories_)
        categories_.emplace(book_);
    return *categories_;
}

void OpenBook::RecordsChanging()
{
    found_.reset();
    categories_.reset();
    background_.Stop();
    CancelSearch();
}

void OpenBook::SearchInBackground(BackgroundSearch::Request request)
{
    background_.Start(std::move(request));
}

void OpenBook::ShowSearchMarks(std::shared_ptr<const BackgroundSearch::Result> result)
{
    shown_search_ = std::move(result);
}

void OpenBook::CancelSearch()
{
    background_.Cancel();
    shown_search_.reset();
}

bool OpenBook::shows_favorite(unsigned position) const
{
    std::string_view mark;
    // A record without a favourite mark, or with an empty one, is not shown as favourite; "1" is,
    // while "0" (Yuk!) is not.
    return book_.record_marks()[position].value(favorite_mark_key, mark) && !mark.empty() && mark[0] == '1';
}

bool OpenBook::Open(const zstring& title, const zstring& file_name)
{
    BookDatabase found;
    // On failure Take is never reached, so the open book and its watch stay as they were.
    if (!library_.FindBook(title, found, file_name))
        return false;
    found.Load();
    Take(std::move(found));
    emit replaced();
    return true;
}

void OpenBook::ReadAgain()
{
    BookDatabase book;
    // A fresh BookDatabase is given the same title, icon and file name so Load reads the same
    // file.
    book.set_title(book_.title());
    book.set_icon_number(book_.icon_number());
    book.set_file_name(book_.file_name());
    book.Load();
    // readingAgain comes after the new book is loaded but before Take replaces book_, so listeners
    // still see the old records, for instance the title of the recipe shown.
    emit readingAgain();
    Take(std::move(book));
    emit readAgain();
}

void OpenBook::Take(BookDatabase&& book)
{
    // Searches are stopped before book_ is moved, since they read its records.
    RecordsChanging();
    ForgetUndo();
    book_ = std::move(book);
    search_marks_ = SearchMarks();
    FindFavoriteMarks();
    Watch();
}

void OpenBook::Watch()
{
    // Every earlier path is dropped first, so a book from another folder does not leave the old
    // folder watched.
    const QStringList watched = watcher_->files() + watcher_->directories();
    if (!watched.isEmpty())
        watcher_->removePaths(watched);
    if (!book_.read_from_disk())
        return;
    // A save renames a new file over the book, which ends a watch on the
    // file itself; the folder's watch sees the rename.
    const QString file = QFile::decodeName(book_.file_name().c_str());
    watcher_->addPath(QFile::decodeName(folder_name(book_.file_name()).c_str()));
    // A missing file is not watched; the folder's watch still reports its return, and CheckDisk
    // then calls Watch again.
    if (QFile::exists(file))
        watcher_->addPath(file);
}

void OpenBook::CheckDisk()
{
    if (!book_.read_from_disk())
        return;
    // A notice without a change, such as another file in the folder, re-arms the watch, which a
    // rename may have ended.
    if (!book_.ChangedOnDisk()) {
        Watch();
        return;
    }
    ReadAgain();
    emit changedOnDisk();
}

void OpenBook::Start(const BookDatabase& named)
{
    BookDatabase book;
    book.set_title(named.title());
    book.set_icon_number(named.icon_number());
    book.set_file_name(named.file_name());
    Take(std::move(book));
    emit replaced();
}

void OpenBook::Append(const NameTaggedRecord& record)
{
    RecordsChanging();
    ForgetUndo();
    book_.records().append(record);
    // The new record is the last one, so its position is the count minus 1.
    emit appended(book_.record_count() - 1);
}

std::vector<unsigned> OpenBook::Listed(TitleFilter filter, const Array<zstring>& words, const SearchOptions& options,
                                       std::vector<unsigned>* counts)
{
    Listing listing;
    // filter_all and filter_unfiltered keep the default Listing.
    if (filter == filter_search)
        listing = Listing::Words(words, options);
    else if (filter == filter_best)
        listing = Listing(ListingKind::favorites);
    else if (filter == filter_selected)
        listing = Listing(ListingKind::selection);
    return Listed(listing, counts);
}

std::vector<unsigned> OpenBook::Listed(const Listing& listing, std::vector<unsigned>* counts)
{
    // The searches in the background are for a listing that is gone now.
    CancelSearch();
    found_.reset();
    // A category listing comes from the cached index, leaving search_marks_ and counts untouched.
    if (listing.kind == ListingKind::category)
        return categories().positions(listing.category.str());
    return ListRecords(book_, listing, &search_marks_, counts);
}

void OpenBook::MarkFound(unsigned position, std::vector<zstring> words)
{
    found_ = Found{position, std::move(words)};
}

bool OpenBook::Change(const std::function<bool(zstring& message)>& write, zstring& message)
{
    message.clear();
    // A book not yet saved has nothing on disk to compare with, so nothing is written.
    if (!book_.read_from_disk()) {
        message = not_saved_yet_message;
        return false;
    }
    // change stays in scope until the function returns, so write runs while the state it checked
    // holds.
    const BookChange change(book_);
    switch (change.state()) {
    case BookChange::State::busy:
        message = change.message();
        return false;
    case BookChange::State::changed:
        // Whatever was asked was asked of the book as it was shown, so
        // nothing of it is done to the changed one.
        ReadAgain();
        message = book_changed_message;
        return false;
    case BookChange::State::ready:
        break;
    }
    return write(message);
}

bool OpenBook::SetFavorite(unsigned position, const char* mark, zstring& message)
{
    return Change(
        [&](zstring& why) {
            // The mark is set and marked emitted before writing, so when WriteFavorites fails the
            // page still shows the new mark and false is returned.
            ForgetUndo();
            book_.SetMark(position, favorite_mark_key, mark);
            has_favorite_marks_ = true;
            emit marked(position);
            if (book_.WriteFavorites())
                return true;
            why = favorites_not_saved_message;
            return false;
        },
        message);
}

bool OpenBook::RandomSelect(long wanted)
{
    ForgetUndo();
    // The global qualifier reaches the free function, not this member.
    return ::RandomSelect(book_, wanted);
}

void OpenBook::Changed()
{
    search_marks_ = SearchMarks();
    FindFavoriteMarks();
    emit replaced();
}

bool OpenBook::ChangeRecords(const std::function<bool(zstring& message)>& save, zstring& message)
{
    return Change(
        [&](zstring& why) {
            // The caches are dropped and searches stopped even when save then fails.
            RecordsChanging();
            if (!save(why))
                return false;
            Changed();
            return true;
        },
        message);
}

bool OpenBook::ChangeUndoably(const char* name, const std::function<bool(zstring& message)>& save,
                              zstring& message)
{
    BookSnapshot before;
    bool kept = false;
    const bool changed = ChangeRecords(
        [&](zstring& why) {
            // Taken under the lock, of the book as it was read.
            kept = before.Take(book_.file_name());
            return save(why);
        },
        message);
    // On failure the earlier undo_ and undo_name_ stay.
    if (!changed)
        return false;
    // Files that could not be read cannot be put back: nothing can be undone.
    undo_ = std::move(before);
    // With an empty name Undo returns at once, even though undo_ holds the snapshot.
    undo_name_ = kept ? zstring(name) : zstring();
    emit undoChanged();
    return true;
}

void OpenBook::ForgetUndo()
{
    if (undo_name_.empty())
        return;
    undo_ = BookSnapshot();
    undo_name_ = zstring();
    emit undoChanged();
}

void OpenBook::FindFavoriteMarks()
{
    has_favorite_marks_ = false;
    // The loop stops at the first marked record: with a mark only on record 2 it checks records 0,
    // 1 and 2.
    for (unsigned n = 0; n < book_.record_marks().count() && !has_favorite_marks_; ++n)
        has_favorite_marks_ = book_.has_mark(n, favorite_mark_key);
}

bool OpenBook::DeleteRecord(unsigned position, zstring& title, zstring& message)
{
    return ChangeUndoably(
        "Delete Record", [&](zstring& why) { return DeleteRecordAndSave(book_, position, title, why); }, message);
}

bool OpenBook::RemoveDuplicates(std::ostream& report, unsigned& count, zstring& message)
{
    return ChangeUndoably(
        "Remove Duplicates", [&](zstring& why) { return RemoveDuplicatesAndSave(book_, count, report, why); },
        message);
}

bool OpenBook::Undo(zstring& message)
{
    // Nothing to undo: false without entering Change, and message is left as given.
    if (undo_name_.empty())
        return false;
    return Change(
        [&](zstring& why) {
            RecordsChanging();
            if (!undo_.Restore(why))
                return false;
            // Reading the book again forgets what could be undone.
            ReadAgain();
            return true;
        },
        message);
}

bool OpenBook::SaveAsNewBook(BookDatabase& named, const std::vector<unsigned>& positions, zstring& message)
{
    return Change(
        [&](zstring& why) {
            named.records().reserve(static_cast<unsigned>(positions.size()), 0);
            // Records are copied in the order the positions give.
            for (unsigned position : positions)
                named.records().append(book_.record(position));
            if (!SaveNewBook(named, why))
                return false;
            // When the new book was saved under the open book's file name, the open book is read
            // again to show what was written.
            if (is(named.file_name()))
                ReadAgain();
            return true;
        },
        message);
}
