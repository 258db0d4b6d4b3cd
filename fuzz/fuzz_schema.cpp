// The recipe web page reader over any bytes: JSON-LD scripts, microdata and
// the markup inside their values.
#include "SchemaPageReader.h"
#include "fuzz_input.h"

#include <QStringDecoder>

namespace {

// Everything a recipe web page gives is UTF-8, whatever the page held.
void check_utf8(const NameTaggedRecord& record)
{
    for (const char* field : {"TITLE", "CONTENT"}) {
        zstring value;
        record.get(field, value);
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        utf8.decode(QByteArrayView(value.c_str(), value.length()));
        if (utf8.hasError())
            std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    SchemaPageReader reader;
    check_every_record(reader, data, size, check_utf8);
    return 0;
}
