/*
 * Searches every record for every word, skipping the highlight field, and stores the hits as one
 * bit per word per record in a flat array of 64-bit parts. SearchRecords splits the records among
 * at most eight threads, derives from the bits which records are listed, and hands the bits to
 * SearchMarks. SearchMarks maps each record to a shared list of words for highlighting.
 * HighlightWords writes a marked copy of a record's content into the highlight field, building on
 * an earlier copy when there is one, and ClearHighlight removes it.
 */
#include "SearchWords.h"

#include "search_marks.h"
#include "text_search.h"

#include <algorithm>
#include <functional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

const char* const highlight_field = ".hm.";

bool RecordHasWord(RecordView record, const zstring& word)
{
    // An empty word matches nothing, so it never lists a record.
    if (word.empty())
        return false;
    RecordView::Elements walk = record.elements();
    std::string_view name;
    std::string_view value;
    // Names and values alternate; a trailing name without a value is no value.
    while (walk.next(name) && walk.next(value)) {
        // The marked copy is skipped, so its markup is not searched and a record matches only on
        // its own fields.
        if (name == highlight_field)
            continue;
        if (find_text(value.data(), value.size(), word.c_str(), word.length(), false) != std::string::npos)
            return true;
    }
    return false;
}

void HighlightWord(NameTaggedRecord& record, const zstring& word)
{
    HighlightWords(record, {word});
}

void HighlightWords(NameTaggedRecord& record, const std::vector<zstring>& words)
{
    std::string_view source;
    // With no words, or with neither a marked copy nor CONTENT, the record is left as it is. An
    // existing marked copy is marked again, so earlier marks stay.
    if (words.empty() || (!record.value(highlight_field, source) && !record.value("CONTENT", source)))
        return;
    record.set(highlight_field, mark_words(zstring(source.data(), source.size()), words));
}

void ClearHighlight(NameTaggedRecord& record)
{
    record.remove(highlight_field);
}

const std::vector<zstring>* SearchMarks::words_of(unsigned n) const
{
    // list_of_ holds list numbers counted from 1, with 0 for no list, so 3 means lists_[2].
    // Positions past the end have no list.
    return n < list_of_.size() && list_of_[n] != 0 ? &lists_[list_of_[n] - 1] : nullptr;
}

void SearchMarks::clear()
{
    list_of_.clear();
    lists_.clear();
}

void SearchMarks::update(const Array<zstring>& words, const std::vector<std::uint64_t>& found,
                         unsigned parts_per_record, unsigned count)
{
    // New positions start with no list. Existing entries keep their earlier list number, which the
    // new words extend.
    list_of_.resize(count, 0);
    // Records found with the same words after the same earlier marks share
    // one word list: a search makes only a few distinct ones.
    std::map<std::pair<std::uint32_t, std::vector<std::uint64_t>>, std::uint32_t> made;
    std::vector<std::vector<zstring>> lists;
    std::vector<std::uint64_t> bits(parts_per_record);
    for (unsigned n = 0; n < count; ++n) {
        const std::uint64_t* record_bits = &found[std::size_t(n) * parts_per_record];
        bits.assign(record_bits, record_bits + parts_per_record);
        // A record in which no word was found loses its marks.
        if (std::all_of(bits.begin(), bits.end(), [](std::uint64_t part) { return part == 0; })) {
            list_of_[n] = 0;
            continue;
        }
        // The key is the record's earlier list number together with its bits. For example, two
        // records that both had list 0 and bits 0b101 share one list holding words 0 and 2.
        auto [entry, added] = made.try_emplace({list_of_[n], bits}, 0);
        if (added) {
            // A new list starts from the record's earlier words, so marks from previous searches
            // stay, and it adds each found word not already in it. Word w is bit w % 64 of part w
            // / 64: word 70 is bit 6 of part 1.
            std::vector<zstring> list = list_of_[n] ? lists_[list_of_[n] - 1] : std::vector<zstring>();
            for (unsigned w = 0; w < words.count(); ++w)
                if ((bits[w / 64] >> (w % 64) & 1) && std::find(list.begin(), list.end(), words[w]) == list.end())
                    list.push_back(words[w]);
            lists.push_back(std::move(list));
            entry->second = static_cast<std::uint32_t>(lists.size());
        }
        list_of_[n] = entry->second;
    }
    // The old lists are replaced only after every record is mapped, because the new lists are
    // copied from them.
    lists_ = std::move(lists);
}

namespace {

void search_range(const RecordList& records, const Array<zstring>& words, std::vector<std::uint64_t>& found,
                  unsigned parts, unsigned from, unsigned to)
{
    for (unsigned n = from; n < to; ++n) {
        const RecordView record = records[n];
        std::uint64_t* bits = &found[std::size_t(n) * parts];
        for (unsigned w = 0; w < words.count(); ++w)
            if (RecordHasWord(record, words[w]))
                bits[w / 64] |= std::uint64_t(1) << (w % 64);
    }
}

// Below this many records a second thread costs more than it saves.
constexpr unsigned records_per_thread = 4096;

}  // namespace

void SearchRecords(const RecordList& records, const Array<zstring>& words, std::vector<char>& listed,
                   SearchMarks& marks)
{
    const unsigned count = records.count();
    // There is at least one part even with no words, so every record has a slot. 64 words need 1
    // part; 65 words need 2.
    const unsigned parts = std::max(1u, (words.count() + 63) / 64);
    std::vector<std::uint64_t> found(std::size_t(count) * parts, 0);
    // One thread per 4096 records, capped at 8 and at the processor count: 20000 records give 4
    // threads. hardware_concurrency may report 0, which max raises to 1.
    const unsigned threads =
        std::max(1u, std::min({std::thread::hardware_concurrency(), 8u, count / records_per_thread}));
    // share rounds up so the shares cover every record: 20000 records over 3 threads gives a share
    // of 6667, and the last share ends at 20000.
    const unsigned share = (count + threads - 1) / std::max(1u, threads);
    std::vector<std::thread> helpers;
    for (unsigned t = 1; t < threads; ++t) {
        const unsigned from = std::min(count, t * share);
        const unsigned to = std::min(count, from + share);
        try {
            // Each thread writes only its own records' parts of found, so the threads never write
            // the same element.
            helpers.emplace_back(search_range, std::cref(records), std::cref(words), std::ref(found), parts, from, to);
        } catch (const std::system_error&) {
            // No thread to be had: this one does that share too.
            search_range(records, words, found, parts, from, to);
        }
    }
    // The calling thread takes the first share itself, after starting the helpers.
    search_range(records, words, found, parts, 0, std::min(count, share));
    for (std::thread& helper : helpers)
        helper.join();

    listed.assign(count, 0);
    for (unsigned n = 0; n < count; ++n)
        for (unsigned p = 0; p < parts; ++p)
            listed[n] = listed[n] || found[std::size_t(n) * parts + p] != 0;
    marks.update(words, found, parts, count);
}
