// The maintenance tools for people who prepare collections: duplicate titles,
// record deletion, random selection and the CSV title list.
#pragma once

#include "Common.h"

#include <functional>
#include <iosfwd>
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

// Clears every selection mark, then marks `wanted` different records chosen
// by a fixed pseudo-random sequence (the same in every run). False, with only
// the clearing done, unless 0 < wanted < the record count.
bool RandomSelect(BookDatabase& book, long wanted);

// One CSV line: the quoted book file name and the quoted title, as they are.
zstring CsvTitleLine(const zstring& book_file_name, RecordView record);
