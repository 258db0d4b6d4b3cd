// The Paprika archive reader over any bytes.
#include "PaprikaReader.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return fuzz_export_reader<PaprikaReader>(data, size, true, true);
}
