// The recipe web page reader over any bytes: JSON-LD scripts, microdata and
// the markup inside their values.
#include "SchemaPageReader.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    SchemaPageReader reader;
    // Everything a recipe web page gives is UTF-8, whatever the page held.
    check_every_record(reader, data, size, check_utf8_record);
    return 0;
}
