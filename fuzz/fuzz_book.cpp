// The book loaders over any bytes, the way a file on disk reaches them.
#include "memory_stream.h"
#include "safe_file.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const char* bytes = reinterpret_cast<const char*>(data);
    {
        MemoryInputStream in(bytes, size);
        UserSafeFile book;
        book.read_book(in);
        for (const RecordView record : book.records()) {
            zstring title;
            record.get("TITLE", title);
        }
    }
    {
        MemoryInputStream in(bytes, size);
        SafeFile book;
        book.read_book(in);
    }
    return 0;
}
