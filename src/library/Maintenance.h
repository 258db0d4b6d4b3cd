// The maintenance tools for people who prepare collections: duplicate titles,
// record deletion, random selection and the CSV title list.
#pragma once

#include "Common.h"

#include <functional>
#include <random>
#include <string_view>

// What a title row shows for a record: its title, or
// "ERROR: Title field not found".
std::string_view TitleCaption(RecordView record);

// The text of title n of a list of titles.
using TitleSource = std::function<std::string_view(unsigned n)>;

// The duplicate-title report over `count` titles: every title that equals
// the one before it once sorted, under "Duplicate Titles", then the number
// of them. Lines end with "\n".
zstring DuplicateTitlesReport(unsigned count, const TitleSource& title, unsigned& duplicates);

// Keeps the first record of each title (book order decides which) over the
// whole book, in caption order, each with its own marks. The report lists the removed titles under
// "Duplicate Titles (DELETED)".
zstring RemoveDuplicateTitles(BookDatabase& book, unsigned& count);

// Removes the record at the position together with its marks, so the marks
// of the later records move with them.
void DeleteRecord(BookDatabase& book, unsigned position);

// RemoveDuplicateTitles, then the book file and its side files replaced
// together. True with the count and the report, the book then holding the
// result. False with the book as it was and the message saying what
// happened on disk: book_kept_message when nothing changed there.
bool RemoveDuplicatesAndSave(BookDatabase& book, unsigned& count, zstring& report, zstring& message);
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
// The CSV title list of every book of the library folder, in listing order:
// each book's lines go to `lines` in one piece. A book that cannot be
// loaded is left out and handed to `unreadable`.
void WriteTitleCsv(const Directory& library, const std::function<void(const zstring& lines)>& lines,
                   const std::function<void(const BookDatabase& book)>& unreadable);
