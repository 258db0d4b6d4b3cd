#include "SearchWords.h"

#include "search_marks.h"
#include "thread_priority.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

const char* const highlight_field = ".hm.";

TextEncoding ShownEncoding(RecordView record)
{
    std::string_view value;
    for (const char* shown : {"TITLE", "CONTENT"})
        if (record.value(shown, value) && !is_valid_utf8(value))
            return TextEncoding::windows1252;
    return TextEncoding::utf8;
}

SearchWord::SearchWord(const zstring& word, bool match_case)
    : utf8_(word.str(), TextEncoding::utf8, !match_case)
    , windows1252_(word.str(), TextEncoding::windows1252, !match_case)
    , same_in_both_(std::all_of(word.str().begin(), word.str().end(),
                                [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
{
}

bool SearchWord::found_in(RecordView record) const
{
    // Each form is looked for on its own; where one is found, the encoding
    // of the page decides whether that is what the user sees.
    for (const WordPattern* pattern : {&utf8_, &windows1252_}) {
        if (pattern->empty())
            continue;
        RecordView::Elements walk = record.elements();
        std::string_view name;
        std::string_view value;
        // Names and values alternate; a trailing name without a value is no value.
        bool found = false;
        while (!found && walk.next(name) && walk.next(value))
            found = name != highlight_field && pattern->find(value) != std::string::npos;
        if (found && (same_in_both_ || (ShownEncoding(record) == TextEncoding::utf8) == (pattern == &utf8_)))
            return true;
        if (same_in_both_)
            return false;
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
    if (words.empty() || (!record.value(highlight_field, source) && !record.value("CONTENT", source)))
        return;
    const TextEncoding encoding = ShownEncoding(record.view());
    record.set(highlight_field, mark_words(zstring(source.data(), source.size()), words, encoding));
}

void ClearHighlight(NameTaggedRecord& record)
{
    record.remove(highlight_field);
}

WordHits::WordHits(unsigned records, unsigned words)
    : records_(records)
    , words_(words)
    , parts_(std::max(1u, (words + 63) / 64))
    , bits_(std::size_t(records) * parts_, 0)
{
}

bool WordHits::any(unsigned record) const
{
    const std::uint64_t* bits = of(record);
    return std::any_of(bits, bits + parts_, [](std::uint64_t part) { return part != 0; });
}

bool WordHits::all(unsigned record) const
{
    for (unsigned w = 0; w < words_; ++w)
        if (!has(record, w))
            return false;
    return words_ > 0;
}

namespace {

// Below this many records a second thread costs more than it saves.
constexpr unsigned records_per_thread = 4096;
// The records a thread takes at a time; it looks whether the search should
// stop before each such piece.
constexpr unsigned records_per_piece = 64;

// Searches pieces of the book until none is left.
void search_pieces(const RecordList& records, const std::vector<SearchWord>& words, WordHits& hits,
                   std::atomic<unsigned>& next_piece, const std::atomic<bool>* stop)
{
    const unsigned count = records.count();
    for (;;) {
        if (stop && stop->load(std::memory_order_relaxed))
            return;
        const unsigned from = next_piece.fetch_add(records_per_piece, std::memory_order_relaxed);
        if (from >= count)
            return;
        const unsigned to = std::min(count, from + records_per_piece);
        for (unsigned n = from; n < to; ++n) {
            const RecordView record = records[n];
            for (unsigned w = 0; w < words.size(); ++w)
                if (words[w].found_in(record))
                    hits.set(n, w);
        }
    }
}

}  // namespace

bool FindWords(const RecordList& records, const Array<zstring>& words, bool match_case, WordHits& hits,
               const std::atomic<bool>* stop)
{
    const unsigned count = records.count();
    hits = WordHits(count, words.count());
    std::vector<SearchWord> compiled;
    compiled.reserve(words.count());
    for (const zstring& word : words)
        compiled.emplace_back(word, match_case);

    const unsigned threads =
        std::max(1u, std::min({std::thread::hardware_concurrency(), 8u, count / records_per_thread}));
    std::atomic<unsigned> next_piece{0};
    std::vector<std::thread> helpers;
    for (unsigned t = 1; t < threads; ++t) {
        try {
            helpers.emplace_back([&] {
                // A helper never keeps the window, or the threads that
                // paint it, waiting; the calling thread keeps its own
                // priority, so on a machine kept busy the search still
                // moves, at the speed of one thread.
                set_this_thread_priority(ThreadPriority::when_idle);
                search_pieces(records, compiled, hits, next_piece, stop);
            });
        } catch (const std::system_error&) {
            break;  // no thread to be had: the others do its pieces
        }
    }
    search_pieces(records, compiled, hits, next_piece, stop);
    for (std::thread& helper : helpers)
        helper.join();
    return !stop || !stop->load();
}

std::vector<unsigned> ListedPositions(const WordHits& hits, bool match_all)
{
    std::vector<unsigned> listed;
    for (unsigned n = 0; n < hits.records(); ++n)
        if (match_all ? hits.all(n) : hits.any(n))
            listed.push_back(n);
    return listed;
}

std::vector<unsigned> WordCounts(const WordHits& hits)
{
    std::vector<unsigned> counts(hits.words(), 0);
    for (unsigned n = 0; n < hits.records(); ++n)
        if (hits.any(n))
            for (unsigned w = 0; w < hits.words(); ++w)
                counts[w] += hits.has(n, w);
    return counts;
}

const std::vector<zstring>* SearchMarks::words_of(unsigned n) const
{
    return n < list_of_.size() && list_of_[n] != 0 ? &lists_[list_of_[n] - 1] : nullptr;
}

void SearchMarks::update(const Array<zstring>& words, const WordHits& hits, const std::vector<unsigned>& listed)
{
    std::vector<std::uint32_t> list_of(hits.records(), 0);
    // Records found with the same words after the same earlier marks share
    // one word list: a search makes only a few distinct ones. The key is
    // reused, so looking one up costs no allocation.
    std::map<std::pair<std::uint32_t, std::vector<std::uint64_t>>, std::uint32_t> made;
    std::pair<std::uint32_t, std::vector<std::uint64_t>> key;
    std::vector<std::vector<zstring>> lists;
    for (const unsigned n : listed) {
        const std::uint32_t earlier = n < list_of_.size() ? list_of_[n] : 0;
        key.first = earlier;
        key.second.assign(hits.of(n), hits.of(n) + hits.parts());
        auto entry = made.find(key);
        if (entry == made.end()) {
            std::vector<zstring> list = earlier ? lists_[earlier - 1] : std::vector<zstring>();
            for (unsigned w = 0; w < words.count(); ++w)
                if (hits.has(n, w) && std::find(list.begin(), list.end(), words[w]) == list.end())
                    list.push_back(words[w]);
            lists.push_back(std::move(list));
            entry = made.emplace(key, static_cast<std::uint32_t>(lists.size())).first;
        }
        list_of[n] = entry->second;
    }
    list_of_ = std::move(list_of);
    lists_ = std::move(lists);
}

bool SearchRecords(const RecordList& records, const Array<zstring>& words, const SearchOptions& options,
                   SearchMarks& marks, SearchOutcome& outcome, const std::atomic<bool>* stop,
                   const std::vector<unsigned>* within)
{
    WordHits hits;
    if (!FindWords(records, words, options.match_case, hits, stop))
        return false;
    outcome.listed = ListedPositions(hits, options.match_all);
    if (within) {
        std::vector<unsigned> wanted = *within;
        std::sort(wanted.begin(), wanted.end());
        std::vector<unsigned> listed;
        std::set_intersection(outcome.listed.begin(), outcome.listed.end(), wanted.begin(), wanted.end(),
                              std::back_inserter(listed));
        outcome.listed = std::move(listed);
    }
    outcome.counts = WordCounts(hits);
    marks.update(words, hits, outcome.listed);
    return true;
}
