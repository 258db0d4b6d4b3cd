// Finding search words in a record and marking them on its page.
#pragma once

#include "array.h"
#include "name_tagged_record.h"
#include "zstring.h"

#include <vector>

// The field that holds the record's content with the search words marked.
extern const char* const highlight_field;  // ".hm."

// True when the word occurs, with exact letter case, in any field value of the
// record from its first byte on. The highlight field is not searched, and an
// empty word never occurs.
bool RecordHasWord(const NameTaggedRecord& record, const zstring& word);

// Marks every occurrence of the word, whatever its letter case, in the
// highlight field (taken from CONTENT when the record has none yet). Marks of
// earlier words stay. A record with neither field is left unchanged.
void HighlightWord(NameTaggedRecord& record, const zstring& word);
// HighlightWord for each word in turn, storing only the end result.
void HighlightWords(NameTaggedRecord& record, const std::vector<const zstring*>& words);

void ClearHighlight(NameTaggedRecord& record);

// Runs the search over every record: a record in which any word occurs gets
// each such word marked, in the words' order; any other loses its marks.
// listed[n] tells whether record n was found. A large book is searched by
// several threads, each on records of its own.
void SearchRecords(Array<NameTaggedRecord>& records, const Array<zstring>& words, std::vector<char>& listed);
