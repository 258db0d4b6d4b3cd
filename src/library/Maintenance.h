// The maintenance tools for people who prepare collections: duplicate titles,
// record deletion, random selection and the CSV title list.
#pragma once

#include "Common.h"

#include <functional>
#include <iosfwd>
#include <random>
#include <string_view>

// What a title row shows for a record: its title, or
// "ERROR: Title field not found".
std::string_view TitleCaption(RecordView record);

// The text of title n of a list of titles.
using TitleSource = std::function<std::string_view(unsigned n)>;

// Writes the duplicate-title report over `count` titles: every title that
// equals the one before it once sorted, under "Duplicate Titles", then the
// number of them. Lines end with "\n". The report is written as it is made:
// it can be as large as the book.
void DuplicateTitlesReport(unsigned count, const TitleSource& title, std::ostream& report, unsigned& duplicates);

// Keeps the first record of each title (book order decides which) over the
// whole book, in caption order, each with its own marks. The report, written
// as it is made, lists the removed titles under "Duplicate Titles (DELETED)".
void RemoveDuplicateTitles(BookDatabase& book, std::ostream& report, unsigned& count);

// Removes the record at the position together with its marks, so the marks
// of the later records move with them.
void DeleteRecord(BookDatabase& book, unsigned position);

// RemoveDuplicateTitles, then the book file and its side files replaced
// together. True with the count, the book then holding the result. False
// with the book as it was and the message saying what happened on disk:
// book_kept_message when nothing changed there. The report is written
// either way: a caller keeps it only on true.
bool RemoveDuplicatesAndSave(BookDatabase& book, unsigned& count, std::ostream& report, zstring& message);
// DeleteRecord, then saved as RemoveDuplicatesAndSave saves; the title is
// the deleted record's caption. False with "No such record." for a
// position past the end.
bool DeleteRecordAndSave(BookDatabase& book, unsigned position, zstring& title, zstring& message);

// The draw of the random selection: the same sequence in every run, carried
// on from one selection to the next.
class SelectionDraw {
public:
    // A number below span (which must not be 0), every one as likely.
    unsigned below(unsigned span);

private:
    std::mt19937 engine_{1};
};
// The draw of this run, seeded once.
SelectionDraw& RunSelectionDraw();

// Clears every selection mark, then marks `wanted` different records chosen
// by the draw. False, with only the clearing done, unless 0 < wanted < the
// record count.
bool RandomSelect(BookDatabase& book, long wanted, SelectionDraw& draw = RunSelectionDraw());

// One CSV line: the quoted book file name and the quoted title, as they are.
zstring CsvTitleLine(const zstring& book_file_name, RecordView record);
// Writes the CSV title list of every book of the library folder, in listing
// order, one book in memory at a time. A book that cannot be loaded is left
// out and handed to `unreadable`.
void WriteTitleCsv(const Directory& library, std::ostream& csv,
                   const std::function<void(const BookDatabase& book)>& unreadable);
