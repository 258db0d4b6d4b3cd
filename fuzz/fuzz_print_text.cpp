// The print text of any recipe content: plain text in lines of at most 80
// columns that keeps every printable byte of the page's text, in order.
#include "PrintText.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

std::string without_blanks(const std::string& text)
{
    std::string kept;
    for (const char c : text)
        if (c != ' ' && c != '\n')
            kept += c;
    return kept;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const zstring html(reinterpret_cast<const char*>(data), size);
    zstring scratch(html);
    const std::string text = HtmlToPrintText(scratch).str();

    NameTaggedRecord record;
    record.set("TITLE", "Title");
    record.set("CONTENT", html);
    PrepareRecordForPrint(record);
    zstring printed;
    zstring title;
    if (record.get("CONTENT", printed) < 0 || record.get("TITLE", title) < 0 || title != "Title")
        std::abort();

    const std::string& lines = printed.str();
    std::size_t column = 0;
    for (const char c : lines) {
        // No markup and no control byte but the line feed is left.
        if (c == '<' || c == '>' || (c != '\n' && static_cast<unsigned char>(c) < 0x20) || c == 0x7F)
            std::abort();
        column = c == '\n' ? 0 : column + 1;
        if (column > 80)
            std::abort();
    }
    // Wrapping only turns spaces into line feeds and puts line feeds in.
    if (without_blanks(lines) != without_blanks(text))
        std::abort();
    return 0;
}
