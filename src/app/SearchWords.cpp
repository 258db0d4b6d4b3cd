#include "SearchWords.h"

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
        if (record.item(i + 1).find(word, 0, 0) != zstring::npos)
            return true;
    }
    return false;
}

void HighlightWord(NameTaggedRecord& record, const zstring& word)
{
    zstring text;
    if (record.get(highlight_field, text) < 0 && record.get("CONTENT", text) < 0)
        return;
    // The next search starts right after each inserted mark, which is the
    // byte after the occurrence in the unmarked text.
    zstring marked;
    unsigned from = 0;
    for (unsigned at = text.find(word, 0, 1); at != zstring::npos; at = text.find(word, from, 1)) {
        marked.append(text.c_str() + from, at - from);
        marked.append(mark_open);
        marked.append(text.c_str() + at, word.length());
        marked.append(mark_close);
        from = at + word.length();
    }
    marked.append(text.c_str() + from, text.length() - from);
    record.set(highlight_field, marked);
}

void ClearHighlight(NameTaggedRecord& record)
{
    record.remove(highlight_field);
}
