// Finding search words in a record and marking them on its page.
#pragma once

#include "array.h"
#include "name_tagged_record.h"
#include "record_list.h"
#include "text_encoding.h"
#include "word_pattern.h"
#include "zstring.h"

#include <atomic>
#include <cstdint>
#include <vector>

// The field that holds the record's content with the search words marked.
extern const char* const highlight_field;  // ".hm."

// How words are looked for. The defaults are the search as it always was:
// letter case counts, and a record is found by any one of the words.
struct SearchOptions {
    bool match_case = true;
    bool match_all = false;
};

// The encoding a record's page is shown in: UTF-8 when its title and its
// content are valid UTF-8, Windows-1252 otherwise.
TextEncoding ShownEncoding(RecordView record);

// A search word, ready to be looked for in records of either encoding.
class SearchWord {
public:
    SearchWord(const zstring& word, bool match_case);
    // Whether the word occurs in any field value of the record from its
    // first byte on, as the record's page shows it: an accented word is
    // looked for in the bytes of the page's encoding. The highlight field
    // is not searched, and an empty word never occurs.
    bool found_in(RecordView record) const;

private:
    WordPattern utf8_;
    WordPattern windows1252_;
    // An ASCII word has the same bytes in both encodings.
    bool same_in_both_;
};

// Marks the words, whatever their letter case, in the text between the tags
// of the highlight field (taken from CONTENT when the record has none yet),
// as mark_words does in the encoding of the record's page. Marks of earlier
// words stay. A record with neither field is left unchanged.
void HighlightWords(NameTaggedRecord& record, const std::vector<zstring>& words);
void HighlightWord(NameTaggedRecord& record, const zstring& word);
void ClearHighlight(NameTaggedRecord& record);

// Which of the words a search found in each record: one bit per word.
class WordHits {
public:
    WordHits() = default;
    WordHits(unsigned records, unsigned words);

    unsigned records() const { return records_; }
    unsigned words() const { return words_; }
    bool has(unsigned record, unsigned word) const { return (part(record, word) >> (word % 64)) & 1; }
    void set(unsigned record, unsigned word) { part(record, word) |= std::uint64_t(1) << (word % 64); }
    bool any(unsigned record) const;
    bool all(unsigned record) const;
    // The bits of one record, parts() words of 64 bits.
    const std::uint64_t* of(unsigned record) const { return &bits_[std::size_t(record) * parts_]; }
    unsigned parts() const { return parts_; }

private:
    std::uint64_t& part(unsigned record, unsigned word) { return bits_[std::size_t(record) * parts_ + word / 64]; }
    std::uint64_t part(unsigned record, unsigned word) const { return bits_[std::size_t(record) * parts_ + word / 64]; }

    unsigned records_ = 0;
    unsigned words_ = 0;
    unsigned parts_ = 1;
    std::vector<std::uint64_t> bits_;
};

// Looks for every word in every record; a large book is searched by several
// threads, each taking a few records at a time. False, with the hits incomplete, when
// `stop` was set before the end: it is looked at every few records.
bool FindWords(const RecordList& records, const Array<zstring>& words, bool match_case, WordHits& hits,
               const std::atomic<bool>* stop = nullptr);

// The positions a search lists, in book order: records with any of the
// words, or all of them.
std::vector<unsigned> ListedPositions(const WordHits& hits, bool match_all);
// For each word, the number of records it was found in.
std::vector<unsigned> WordCounts(const WordHits& hits);

// The words each record of a book is marked with: those the searches found
// in it, in the order found, since the last search that did not list it.
// The marks are kept here, not in the records, and put on a page only when
// it is shown.
class SearchMarks {
public:
    // The words of record n in marking order; null when it has none.
    const std::vector<zstring>* words_of(unsigned n) const;
    // After a search of the words: a listed record gets the words it was
    // found with added to its marks; any other loses them.
    void update(const Array<zstring>& words, const WordHits& hits, const std::vector<unsigned>& listed);

private:
    // Per record: 0 for none, else 1 + the index of its word list.
    std::vector<std::uint32_t> list_of_;
    std::vector<std::vector<zstring>> lists_;
};

// What one search came to.
struct SearchOutcome {
    std::vector<unsigned> listed;
    // Per word, the records it is in.
    std::vector<unsigned> counts;
};

// A whole search: the records are searched, listed by the options, and the
// marks follow. With `within`, only those positions (in any order) can be
// listed and marked; the counts are over every record. False when stopped;
// the marks are then unchanged.
bool SearchRecords(const RecordList& records, const Array<zstring>& words, const SearchOptions& options,
                   SearchMarks& marks, SearchOutcome& outcome, const std::atomic<bool>* stop = nullptr,
                   const std::vector<unsigned>* within = nullptr);
