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
    zstring message;
    if (!reader.open(fuzz_input_file(data, size), message))
        std::abort();
    SafeNameTaggedRecord record;
    while (reader.next(record)) {
        check_recipe_record(record);
        check_utf8(record);
    }
    return 0;
}
