// The book whose titles the window lists: its records, favourite and
// selection marks, search marks and file. Everything that reads or changes
// the open book goes through this one owner, which announces each change, so
// no panel or tool keeps a copy of its own. Other programs may change the
// book on disk: every change is written under the library's write lock once
// the book on disk is found to be the one read, and the book is read again
// when another program changed it, then or while the window was idle.
#pragma once

#include "BackgroundSearch.h"
#include "BookSnapshot.h"
#include "Common.h"
#include "Listing.h"
#include "RecipeView.h"
#include "SearchWords.h"

#include <QObject>

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <vector>

class QFileSystemWatcher;
class QTimer;

// Which records a listing shows.
enum TitleFilter : std::uint8_t {
    filter_search = 0,
    filter_all = 1,
    filter_best = 2,
    filter_selected = 3,
    filter_unfiltered = 4,
};

class OpenBook : public QObject {
    Q_OBJECT
public:
    explicit OpenBook(const DefaultFolderLibrary& library, QObject* parent = nullptr);
    ~OpenBook() override;

    const BookDatabase& book() const { return book_; }
    unsigned count() const { return book_.record_count(); }
    RecordView record(unsigned position) const { return book_.record(position); }
    // The record's page, with the words the searches found in it marked;
    // with a scale, the amounts of its stored page scaled (ScaledRecord).
    zstring page(unsigned position, double scale = 1) const;
    // The page the viewer shows of the record, in the program's style
    // (RecipeViewPage), marked as page() is.
    zstring view_page(unsigned position, double scale = 1) const;
    RecipeScaling scaling(unsigned position) const { return ScalingOf(book_.record(position)); }
    // The book's categories, read when first asked for after the records
    // changed.
    const CategoryIndex& categories() const;
    // Whether the favourite picture belongs on the record's page: its
    // favourite mark starts with "1".
    bool shows_favorite(unsigned position) const;
    // Whether the record is marked Yuk!: its favourite mark is "0".
    bool shows_rejected(unsigned position) const { return book_.has_mark(position, favorite_mark_key, "0"); }
    // Whether any record has a favourite mark, "0" (Yuk!) included.
    bool has_favorite_marks() const { return has_favorite_marks_; }
    // Whether the open book is the one saved under that file name.
    bool is(const zstring& file_name) const { return book_.file_name() == file_name; }

    // Opens the library book with that title (of books that share it, the one
    // of that file name), read afresh. False, with the open book unchanged,
    // when the library has no such book.
    bool Open(const zstring& title, const zstring& file_name = zstring());
    // Reads the open book again from disk.
    void ReadAgain();
    // Makes a new book, not yet saved, the open one: an import's book, which
    // receives the import's records as they come.
    void Start(const BookDatabase& named);
    void Append(const NameTaggedRecord& record);

    // The positions a listing shows, in book order. A search also updates
    // the search marks, and gives each word's count when asked. Every
    // listing ends the marks of a background search.
    std::vector<unsigned> Listed(TitleFilter filter, const Array<zstring>& words, const SearchOptions& options = {},
                                 std::vector<unsigned>* counts = nullptr);
    std::vector<unsigned> Listed(const Listing& listing, std::vector<unsigned>* counts = nullptr);

    // Starts a search off the window's thread; `searched` tells its
    // outcome unless a newer search of its kind stops it first. Whether an
    // outcome is still wanted is its asker's to judge: the records may have
    // changed since (`replaced`, `appended`).
    void SearchInBackground(BackgroundSearch::Request request);
    // Shows the marks of a listing search on the pages, besides the kept
    // ones, until the next listing or CancelSearch; they are never kept.
    void ShowSearchMarks(std::shared_ptr<const BackgroundSearch::Result> result);
    // Stops the searches in the background, without waiting for them, and
    // takes the marks of a listing search off the pages.
    void CancelSearch();

    // Marks the words on the record's page, besides its other marks, until
    // the next listing or change: the words a library search found there.
    void MarkFound(unsigned position, std::vector<zstring> words);

    // The changes written to disk. Each is false, with `message` saying
    // why, when nothing was written: another program holds the library's
    // write lock, or changed the book, which is then read again
    // (book_changed_message), or the book is an import's, not saved yet.

    // Sets the record's favourite mark and writes the favourites; also false
    // when they could not be written (the mark then stays set in memory).
    bool SetFavorite(unsigned position, const char* mark, zstring& message);
    // Deletes a record and saves; `title` is the deleted record's caption.
    // When the book could not be saved, the open book is as it was.
    bool DeleteRecord(unsigned position, zstring& title, zstring& message);
    // Removes repeated titles and saves; `report` lists them.
    bool RemoveDuplicates(std::ostream& report, unsigned& count, zstring& message);
    // Saves the records at the positions as the new book `named`, named in
    // the library; when that is the open book, it is read again.
    bool SaveAsNewBook(BookDatabase& named, const std::vector<unsigned>& positions, zstring& message);

    // The random selection; false, with only the old selection cleared,
    // unless 0 < wanted < the number of records. Kept in memory only.
    bool RandomSelect(long wanted);

    // What Undo would undo: "Delete Record", "Remove Duplicates", or empty
    // when nothing can be undone. The last deletion or duplicate removal
    // can be undone until the book changes again, here or in another
    // program, or another book is opened.
    const zstring& undo_name() const { return undo_name_; }
    // Puts the book and its side files back as they were on disk before
    // that change, byte for byte and together, and reads the book again; a
    // change like the others, under the write lock and the change check.
    // False, with the message, when nothing was put back; true with a
    // message when the files are back but not all in place yet.
    bool Undo(zstring& message);

signals:
    // Another book is open, or the records changed: every listing is stale.
    void replaced();
    // The open book is about to be read again, and then was: every listing
    // is stale, but a recipe shown may be found again by its title.
    void readingAgain();
    void readAgain();
    // Another program changed the open book while nothing was being
    // written, and it has been read again.
    void changedOnDisk();
    // A record was added at the end.
    void appended(unsigned position);
    // The record's favourite mark changed.
    void marked(unsigned position);
    // What can be undone changed.
    void undoChanged();
    // A background search ran to its end.
    void searched(std::shared_ptr<const BackgroundSearch::Result> result);

private:
    // Runs `write` under the library's write lock when the book on disk is
    // the one read; otherwise says why, reading a changed book again.
    bool Change(const std::function<bool(zstring& message)>& write, zstring& message);
    // Change, for a `save` that changes the records and saves the book.
    bool ChangeRecords(const std::function<bool(zstring& message)>& save, zstring& message);
    // Takes the book read from disk as the open one.
    void Take(BookDatabase&& book);
    // Watches the open book's file and folder for another program's change.
    void Watch();
    // After the file system told of a change: reads the book again if it
    // changed.
    void CheckDisk();
    // The words a page of the record is marked with: those the searches
    // found in it, then those of the background listing shown.
    std::vector<zstring> marked_words(unsigned position) const;
    // After a change that was saved: the lists and marks start afresh.
    void Changed();
    // Looks whether the book has favourite marks, after its records or
    // marks were replaced.
    void FindFavoriteMarks();
    // ChangeRecords for a change that can be undone, named as undo_name
    // gives it: the book's files as they were before are kept for Undo.
    bool ChangeUndoably(const char* name, const std::function<bool(zstring& message)>& save, zstring& message);
    // A change that cannot be undone: nothing before it can be either.
    void ForgetUndo();
    // Called before the records change: no search may read them meanwhile.
    void RecordsChanging();

    const DefaultFolderLibrary& library_;
    BookDatabase book_;
    QFileSystemWatcher* watcher_;
    // The file system tells of a save in several steps; the book is checked
    // once they have settled.
    QTimer* settle_;
    SearchMarks search_marks_;
    // The background listing whose marks show, or null.
    std::shared_ptr<const BackgroundSearch::Result> shown_search_;
    BackgroundSearch background_;
    // The record a library search opened, and the words it found there.
    struct Found {
        unsigned position;
        std::vector<zstring> words;
    };
    std::optional<Found> found_;
    bool has_favorite_marks_ = false;
    mutable std::optional<CategoryIndex> categories_;
    BookSnapshot undo_;
    zstring undo_name_;
};
