// The recipe page converter over any bytes, read from a file as an import
// reads a page.
#include "TovinConverter.h"
#include "fuzz_input.h"

namespace {

bool wrapped(const zstring& text, const char* open, const char* close)
{
    const std::string& s = text.str();
    const std::string head(open), tail(close);
    return s.size() >= head.size() + tail.size() && s.compare(0, head.size(), head) == 0 &&
           s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TovinConverter converter;
    zstring message;
    if (!converter.open_input(fuzz_input_file(data, size), message))
        std::abort();
    SafeNameTaggedRecord record;
    zstring scratch;
    while (converter.read_record(record, scratch)) {
        zstring title, content;
        record.get("TITLE", title);
        record.get("CONTENT", content);
        // Titles are upper case; every content is one paragraph.
        for (unsigned i = 0; i < title.length(); ++i)
            if (title[i] >= 'a' && title[i] <= 'z')
                std::abort();
        if (!wrapped(content, "<P>", "</P>"))
            std::abort();
    }
    return 0;
}
