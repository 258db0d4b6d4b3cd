// The record readers over any bytes: both forms, plain and scrambled.
#include "memory_stream.h"
#include "name_tagged_record.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const char* bytes = reinterpret_cast<const char*>(data);
    {
        MemoryInputStream in(bytes, size);
        NameTaggedRecord record;
        record.read(in);
        // Whatever was read must write itself out again.
        std::string out;
        StringOutputStream os(out);
        record.write(os);
    }
    {
        MemoryInputStream in(bytes, size);
        SafeNameTaggedRecord record;
        record.read(in);
    }
    return 0;
}
