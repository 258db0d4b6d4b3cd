#include "PrintText.h"

#include "html_text.h"

#include <string>
#include <vector>

namespace {

constexpr unsigned wrap_column = 79;

// Lines of at most 80 columns, broken at the last space since the previous
// break (a space at position 0 counts as none), else inside the word. After a
// break at a space the byte after the new line feed counts as the first column
// without being looked at; after a break inside a word the line feed counts as
// the first column. A break at a space only turns the space into a line feed;
// the line feeds that go inside words are put in at the end in one pass, as
// inserting each one when found would copy the rest of the text every time.
std::string wrap_lines(std::string text)
{
    std::vector<std::size_t> word_breaks;  // a line feed goes before each
    unsigned column = 0;
    std::size_t last_space = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '\n')
            column = 0;
        if (text[i] == ' ')
            last_space = i;
        bool look_again = false;
        if (column > wrap_column) {
            if (last_space != 0) {
                text[last_space] = '\n';
                i = last_space + 1;
            } else {
                // The byte after the new line feed is looked at once more.
                word_breaks.push_back(i);
                look_again = true;
            }
            column = 0;
            last_space = 0;
        }
        ++column;
        if (!look_again)
            ++i;
    }
    if (word_breaks.empty())
        return text;
    std::string wrapped;
    wrapped.reserve(text.size() + word_breaks.size());
    std::size_t copied = 0;
    for (const std::size_t at : word_breaks) {
        wrapped.append(text, copied, at - copied);
        wrapped += '\n';
        copied = at;
    }
    wrapped.append(text, copied, std::string::npos);
    return wrapped;
}

}  // namespace

zstring HtmlToPrintText(zstring& html)
{
    html.mkwhite();
    for (const char* tag : {"<br>", "<p>", "</p>", "</td>", "</tr>"})
        html.replace(tag, "\n", 1);

    return remove_between(html, '<', '>');
}

void PrepareRecordForPrint(NameTaggedRecord& record)
{
    zstring content;
    if (record.get("CONTENT", content) < 0)
        return;
    const zstring text = HtmlToPrintText(content);
    record.set("CONTENT", zstring(wrap_lines(text.str())));
}
