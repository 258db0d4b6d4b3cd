// The MealMaster reader over any bytes, read from a file as an import reads
// one.
#include "MealMasterReader.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    MealMasterReader reader;
    zstring message;
    if (!reader.open(fuzz_input_file(data, size), message))
        std::abort();
    SafeNameTaggedRecord record;
    while (reader.next(record)) {
        check_recipe_record(record);
        if (reader.bytes_read() > reader.total_bytes())
            std::abort();
    }
    if (reader.bytes_read() != reader.total_bytes())
        std::abort();
    return 0;
}
