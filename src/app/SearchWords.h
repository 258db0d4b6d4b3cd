// Finding search words in a record and marking them on its page.
#pragma once

#include "array.h"
#include "name_tagged_record.h"
#include "record_list.h"
#include "zstring.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

// The field that holds the record's content with the search words marked.
extern const char* const highlight_field;  // ".hm."

// True when the word occurs, with exact letter case, in any field value of the
// record from its first byte on. The highlight field is not searched, and an
// empty word never occurs.
bool RecordHasWord(RecordView record, const zstring& word);

// Marks the word, whatever its letter case, in the text between the tags of
// the highlight field (taken from CONTENT when the record has none yet), as
// mark_words does. Marks of earlier words stay. A record with neither field
// is left unchanged.
void HighlightWord(NameTaggedRecord& record, const zstring& word);
// HighlightWord for each word in turn, storing only the end result.
void HighlightWords(NameTaggedRecord& record, const std::vector<zstring>& words);

void ClearHighlight(NameTaggedRecord& record);

// The words each record of a book is marked with: those the searches found
// in it, in the order found, since the last search that skipped it. The
// marks are kept here, not in the records, and put on a page only when it
// is shown.
class SearchMarks {
public:
    // The words of record n in marking order; null when it has none.
    const std::vector<zstring>* words_of(unsigned n) const;
    // Forgets every mark (the records changed).
    void clear();
    // After a search over `count` records of the words: `found` holds, for
    // each record, one bit per word (words_per_record 64-bit parts each).
    // A found record gets the words it was found with added to its marks;
    // any other loses them.
    void update(const Array<zstring>& words, const std::vector<std::uint64_t>& found, unsigned parts_per_record,
                unsigned count);

private:
    // Per record: 0 for none, else 1 + the index of its word list.
    std::vector<std::uint32_t> list_of_;
    std::vector<std::vector<zstring>> lists_;
};

// Runs the search over every record: listed[n] tells whether any word
// occurs in record n; the marks follow (see SearchMarks). A large book is
// searched by several threads, each on records of its own.
void SearchRecords(const RecordList& records, const Array<zstring>& words, std::vector<char>& listed,
                   SearchMarks& marks);
