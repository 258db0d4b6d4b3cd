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

bool RecordHasWord(const NameTaggedRecord& record, const zstring& word)
{
    if (word.empty())
        return false;
    // Names and values alternate; a trailing name without a value is no value.
    for (unsigned i = 0; i + 1 < record.item_count(); i += 2) {
        if (record.item(i).str() == highlight_field)
            continue;
        if (find_text(record.item(i + 1).str(), word.str(), 0, false) != std::string::npos)
            return true;
    }
    return false;
}

void HighlightWord(NameTaggedRecord& record, const zstring& word)
{
    HighlightWords(record, {&word});
}

void HighlightWords(NameTaggedRecord& record, const std::vector<const zstring*>& words)
{
    // Looked up by hand rather than through get(), which would copy the text.
    Array<n_stream>& items = record.items();
    int marks = -1;
    int content = -1;
    for (unsigned i = 0; i + 1 < items.count(); i += 2) {
        if (marks < 0 && items[i].str() == highlight_field)
            marks = static_cast<int>(i + 1);
        else if (content < 0 && items[i].str() == "CONTENT")
            content = static_cast<int>(i + 1);
    }
    const int source = marks >= 0 ? marks : content;
    if (source < 0 || words.empty())
        return;

    std::vector<zstring> marked_words;
    marked_words.reserve(words.size());
    for (const zstring* word : words)
        marked_words.push_back(*word);
    // Moved into place, not copied: a search marks tens of thousands of records.
    n_stream value;
    static_cast<zstring&>(value) = mark_words(items[static_cast<unsigned>(source)], marked_words);
    if (marks >= 0) {
        items[static_cast<unsigned>(marks)] = std::move(value);
    } else {
        items.append(n_stream(highlight_field));
        items.append(std::move(value));
    }
}

void ClearHighlight(NameTaggedRecord& record)
{
    record.remove(highlight_field);
}

namespace {

void search_range(Array<NameTaggedRecord>& records, const Array<zstring>& words, std::vector<char>& listed,
                  unsigned from, unsigned to)
{
    std::vector<const zstring*> found;
    for (unsigned n = from; n < to; ++n) {
        NameTaggedRecord& record = records[n];
        found.clear();
        for (const zstring& word : words)
            if (RecordHasWord(record, word))
                found.push_back(&word);
        listed[n] = !found.empty();
        if (listed[n])
            HighlightWords(record, found);
        else
            ClearHighlight(record);
    }
}

// Below this many records a second thread costs more than it saves.
constexpr unsigned records_per_thread = 4096;

}  // namespace

void SearchRecords(Array<NameTaggedRecord>& records, const Array<zstring>& words, std::vector<char>& listed)
{
    const unsigned count = records.count();
    listed.assign(count, 0);
    const unsigned threads =
        std::max(1u, std::min({std::thread::hardware_concurrency(), 8u, count / records_per_thread}));
    const unsigned share = (count + threads - 1) / std::max(1u, threads);
    std::vector<std::thread> helpers;
    for (unsigned t = 1; t < threads; ++t) {
        const unsigned from = std::min(count, t * share);
        const unsigned to = std::min(count, from + share);
        try {
            helpers.emplace_back(search_range, std::ref(records), std::cref(words), std::ref(listed), from, to);
        } catch (const std::system_error&) {
            // No thread to be had: this one does that share too.
            search_range(records, words, listed, from, to);
        }
    }
    search_range(records, words, listed, 0, std::min(count, share));
    for (std::thread& helper : helpers)
        helper.join();
}
