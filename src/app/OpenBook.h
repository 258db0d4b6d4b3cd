// The book whose titles the window lists: its records, favourite and
// selection marks, search marks and file. Everything that reads or changes
// the open book goes through this one owner, which announces each change, so
// no panel or tool keeps a copy of its own.
#pragma once

#include "BackgroundSearch.h"
#include "BookSnapshot.h"
#include "Common.h"
#include "SearchWords.h"

#include <QObject>

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <vector>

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
    explicit OpenBook(const zstring& program_dir, QObject* parent = nullptr);
    ~OpenBook() override;

    const BookDatabase& book() const { return book_; }
    unsigned count() const { return book_.record_count(); }
    RecordView record(unsigned position) const { return book_.record(position); }
    // The record's page, with the words the searches found in it marked.
    zstring page(unsigned position) const;
    // Whether the favourite picture belongs on the record's page: its
    // favourite mark starts with "1".
    bool shows_favorite(unsigned position) const;
    // Whether the open book is the one saved under that file name.
    bool is(const zstring& file_name) const { return book_.file_name() == file_name; }

    // Opens the library book with that title, read afresh. False, with the open book unchanged, when the library has no
    // such book.
    bool Open(const zstring& title);
    // Makes a new book, not yet saved, the open one: an import's book, which
    // receives the import's records as they come.
    void Start(const BookDatabase& named);
    void Append(const NameTaggedRecord& record);

    // The positions a listing shows, in book order. A search also updates
    // the search marks, and gives each word's count when asked. Every
    // listing ends the marks of a background search.
    std::vector<unsigned> Listed(TitleFilter filter, const Array<zstring>& words, const SearchOptions& options = {},
                                 std::vector<unsigned>* counts = nullptr);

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

    // Sets the record's favourite mark and writes the favourites; false
    // when they could not be written (the mark stays set in memory).
    bool SetFavorite(unsigned position, const char* mark);
    // The random selection; false, with only the old selection cleared,
    // unless 0 < wanted < the number of records.
    bool RandomSelect(long wanted);
    // Deletes a record and saves; `title` is the deleted record's caption.
    // False, with `message` saying why, when the book could not be saved
    // (the open book is then as it was).
    bool DeleteRecord(unsigned position, zstring& title, zstring& message);
    // Removes repeated titles and saves; `report` lists them.
    bool RemoveDuplicates(std::ostream& report, unsigned& count, zstring& message);

    // What Undo would undo: "Delete Record", "Remove Duplicates", or empty
    // when nothing can be undone. The last deletion or duplicate removal
    // can be undone until the book changes again or another book is opened.
    const zstring& undo_name() const { return undo_name_; }
    // Puts the book and its side files back as they were on disk before
    // that change, byte for byte and together, and reads the book again.
    // False, with the message, when nothing was put back; true with a
    // message when the files are back but not all in place yet.
    bool Undo(zstring& message);

signals:
    // Another book is open, or the records changed: every listing is stale.
    void replaced();
    // A record was added at the end.
    void appended(unsigned position);
    // What can be undone changed.
    void undoChanged();
    // A background search ran to its end.
    void searched(std::shared_ptr<const BackgroundSearch::Result> result);

private:
    // After a change that was saved: the lists and marks start afresh.
    void Changed();
    // Keeps the book's files as they were before the change named, for
    // Undo; with no name (they could not be read), nothing can be undone.
    void KeepForUndo(const char* name, BookSnapshot before);
    // A change that cannot be undone: nothing before it can be either.
    void ForgetUndo();
    // Called before the records change: no search may read them meanwhile.
    void RecordsChanging();

    zstring program_dir_;
    BookDatabase book_;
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
    BookSnapshot undo_;
    zstring undo_name_;
};
