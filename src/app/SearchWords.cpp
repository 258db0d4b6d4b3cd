#include "SearchWords.h"

#include "text_search.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

const char* const highlight_field = ".hm.";

namespace {

const char* const mark_open = "<b><FONT COLOR=\"#0000ff\">";
const char* const mark_close = "</FONT></b>";

}  // namespace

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

namespace {

// Copies text into marked with every occurrence of the word, whatever its
// letter case, wrapped in the marks. Each next search starts right after the
// mark inserted before it, which is the byte after the occurrence in the
// unmarked text.
void mark_word(const std::string& text, const std::string& pattern, std::string& marked)
{
    thread_local std::vector<std::size_t> places;
    places.clear();
    for (std::size_t at = find_text(text, pattern, 0, true); at != std::string::npos;
         at = find_text(text, pattern, at + pattern.size(), true))
        places.push_back(at);

    const std::size_t open_size = std::strlen(mark_open);
    const std::size_t close_size = std::strlen(mark_close);
    marked.clear();
    marked.reserve(text.size() + places.size() * (open_size + close_size));
    std::size_t from = 0;
    for (const std::size_t at : places) {
        marked.append(text, from, at - from);
        marked.append(mark_open, open_size);
        marked.append(text, at, pattern.size());
        marked.append(mark_close, close_size);
        from = at + pattern.size();
    }
    marked.append(text, from, std::string::npos);
}

}  // namespace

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

    // The words are marked one after the other, each on the result of the
    // one before, in two scratch buffers; the last one writes the stored
    // string itself. A search marks tens of thousands of records: one new
    // string each, and as few copies as there are words.
    thread_local std::string scratch[2];
    std::string result;
    const std::string* text = &items[static_cast<unsigned>(source)].str();
    for (std::size_t i = 0; i < words.size(); ++i) {
        std::string& marked = i + 1 == words.size() ? result : scratch[i % 2];
        mark_word(*text, words[i]->str(), marked);
        text = &marked;
    }
    n_stream value(std::move(result));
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
