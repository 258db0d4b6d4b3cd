// The book whose titles the window lists: its records, favourite and
// selection marks, search marks and file. Everything that reads or changes
// the open book goes through this one owner, which announces each change, so
// no panel or tool keeps a copy of its own.
#pragma once

#include "Common.h"
#include "SearchWords.h"

#include <QObject>

#include <cstdint>
#include <iosfwd>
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
    // the search marks.
    std::vector<unsigned> Listed(TitleFilter filter, const Array<zstring>& words);

    // Sets the record's favourite mark and writes the favourites; false
    // when they could not be written (the mark stays set in memory).
    bool SetFavorite(unsigned position, const char* mark);
    // The random selection; false, with only the old selection cleared,
    // unless 0 < wanted < the number of records.
    bool RandomSelect(long wanted);
    // Deletes a record and saves; false, with `message` saying why, when the
    // book could not be saved (the open book is then as it was).
    bool DeleteRecord(unsigned position, zstring& message);
    // Removes repeated titles and saves; `report` lists them.
    bool RemoveDuplicates(std::ostream& report, unsigned& count, zstring& message);

signals:
    // Another book is open, or the records changed: every listing is stale.
    void replaced();
    // A record was added at the end.
    void appended(unsigned position);

private:
    // After a change that was saved: the lists and marks start afresh.
    void Changed();

    zstring program_dir_;
    BookDatabase book_;
    SearchMarks search_marks_;
};
