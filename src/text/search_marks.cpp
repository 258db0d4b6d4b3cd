#include "search_marks.h"

#include "html_text.h"
#include "word_pattern.h"

#include <cstring>
#include <string>
#include <vector>

const char* const search_mark_open = "<b><FONT COLOR=\"#0000ff\">";
const char* const search_mark_close = "</FONT></b>";

namespace {

// The bytes an occurrence covers.
struct Span {
    std::size_t from;
    std::size_t to;
};

// Tells for places in the content, asked about front to back, whether they
// lie inside a tag: from a "<" to the next ">", or to the end when none
// follows. The nearest "<" or ">" before a place decides; it is looked for
// back to the place asked about before, so each byte is looked at once, and
// tags are close together in HTML.
class TagState {
public:
    explicit TagState(const std::string& content) : content_(content) {}

    bool inside_tag(std::size_t at)
    {
        for (std::size_t i = at; i > checked_; --i) {
            const char c = content_[i - 1];
            if (c == '<' || c == '>') {
                inside_ = c == '<';
                break;
            }
        }
        checked_ = at;
        return inside_;
    }

private:
    const std::string& content_;
    std::size_t checked_ = 0;
    bool inside_ = false;
};

// Whether the span overlaps one of the sorted, separate spans; `next` is the
// first of them that may still do so, and moves on as the spans asked about
// move on.
bool overlaps(Span span, const std::vector<Span>& spans, std::size_t& next)
{
    while (next < spans.size() && spans[next].to <= span.from)
        ++next;
    return next < spans.size() && spans[next].from < span.to;
}

bool touches_entity(const std::string& content, Span span)
{
    for (std::size_t at = span.from > longest_entity ? span.from - longest_entity : 0; at < span.to; ++at) {
        const std::size_t length = content[at] == '&' ? entity_length(content.data(), content.size(), at) : 0;
        if (length && at + length > span.from)
            return true;
    }
    return false;
}

// The occurrences of the word that lie wholly in text: outside tags,
// entities and the earlier marks, each search going on after the last
// occurrence taken. Occurrences are rare and found with the fast search.
std::vector<Span> occurrences(const std::string& content, const WordPattern& word, const std::vector<Span>& marks)
{
    std::vector<Span> found;
    TagState tags(content);
    std::size_t next_mark = 0;
    for (std::size_t at = word.find(content); at != std::string::npos;) {
        const Span span{at, at + word.size()};
        const bool in_text = !tags.inside_tag(span.from)
                             && !std::memchr(content.data() + span.from, '<', word.size())
                             && !overlaps(span, marks, next_mark) && !touches_entity(content, span);
        if (in_text)
            found.push_back(span);
        at = word.find(content, in_text ? span.to : span.from + 1);
    }
    return found;
}

// Both lists in order, as one.
std::vector<Span> merged(const std::vector<Span>& a, const std::vector<Span>& b)
{
    std::vector<Span> all;
    all.reserve(a.size() + b.size());
    std::size_t i = 0;
    std::size_t j = 0;
    while (i < a.size() || j < b.size())
        all.push_back(j == b.size() || (i < a.size() && a[i].from < b[j].from) ? a[i++] : b[j++]);
    return all;
}

}  // namespace

zstring mark_words(const zstring& content, const std::vector<zstring>& words, TextEncoding encoding)
{
    const std::string& bytes = content.str();
    std::vector<Span> marks;
    for (const zstring& word : words) {
        std::vector<Span> found = occurrences(bytes, WordPattern(word.str(), encoding, true), marks);
        if (marks.empty())
            marks = std::move(found);
        else if (!found.empty())
            marks = merged(marks, found);
    }
    if (marks.empty())
        return content;

    const std::size_t open_size = std::strlen(search_mark_open);
    const std::size_t close_size = std::strlen(search_mark_close);
    std::string marked;
    marked.reserve(bytes.size() + marks.size() * (open_size + close_size));
    std::size_t copied = 0;
    for (const Span& span : marks) {
        marked.append(bytes, copied, span.from - copied);
        marked.append(search_mark_open, open_size);
        marked.append(bytes, span.from, span.to - span.from);
        marked.append(search_mark_close, close_size);
        copied = span.to;
    }
    marked.append(bytes, copied, std::string::npos);
    return zstring(std::move(marked));
}
