// The schema.org JSON reader (a file or an archive) over any bytes.
#include "SchemaJsonReader.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return fuzz_export_reader<SchemaJsonReader>(data, size, true, true);
}
