// The My Cookbook archive reader over any bytes.
#include "MyCookbookReader.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return fuzz_export_reader<MyCookbookReader>(data, size, true, true);
}
