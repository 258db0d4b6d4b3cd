// The MasterCook XML reader over any bytes.
#include "MasterCookXmlReader.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return fuzz_export_reader<MasterCookXmlReader>(data, size, true);
}
