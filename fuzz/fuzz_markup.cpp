// The cookbook's reader of recipe pages on any bytes: the XHTML it writes is
// always well formed, and it ends in time linear in the page.
#include "MarkupReader.h"
#include "XhtmlWriter.h"
#include "text_encoding.h"

#include <QByteArray>
#include <QXmlStreamReader>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string converted;
    const std::string_view page = shown_utf8(std::string_view(reinterpret_cast<const char*>(data), size), converted);
    std::string xhtml = "<div xmlns=\"http://www.w3.org/1999/xhtml\">";
    XhtmlWriter writer(xhtml, nullptr);
    read_markup(page, writer, MarkupOptions{2});
    xhtml += "</div>";
    QXmlStreamReader reader(QByteArray::fromStdString(xhtml));
    while (!reader.atEnd())
        reader.readNext();
    if (reader.hasError())
        std::abort();
    return 0;
}
