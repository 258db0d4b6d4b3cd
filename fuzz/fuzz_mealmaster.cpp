// The MealMaster reader over any bytes, read from a file as an import reads
// one.
#include "MealMasterReader.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    MealMasterReader reader;
    check_every_record(reader, data, size, [&reader](const NameTaggedRecord&) {
        if (reader.bytes_read() > reader.total_bytes())
            std::abort();
    });
    if (reader.bytes_read() != reader.total_bytes())
        std::abort();
    return 0;
}
