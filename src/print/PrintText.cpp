#include "PrintText.h"

#include "html_text.h"

#include <string>

namespace {

constexpr unsigned wrap_column = 79;

// Lines of at most 80 columns, broken at the last space since the previous
// break (a space at position 0 counts as none), else inside the word. After a
// break at a space the byte after the new line feed counts as the first column
// without being looked at.
std::string wrap_lines(std::string text)
{
    unsigned column = 0;
    std::size_t last_space = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '\n')
            column = 0;
        if (text[i] == ' ')
            last_space = i;
        if (column > wrap_column) {
            if (last_space != 0) {
                text[last_space] = '\n';
                i = last_space + 1;
            } else {
                text.insert(i, 1, '\n');
            }
            column = 0;
            last_space = 0;
        }
        ++column;
        ++i;
    }
    return text;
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
