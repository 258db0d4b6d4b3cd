// The MasterCook text export reader over any bytes.
#include "MasterCookTextReader.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return fuzz_export_reader<MasterCookTextReader>(data, size, false);
}
