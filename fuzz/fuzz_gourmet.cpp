// The Gourmet XML reader over any bytes.
#include "GourmetReader.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return fuzz_export_reader<GourmetReader>(data, size, true);
}
