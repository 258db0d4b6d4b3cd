// The record readers over any bytes: both forms, plain and scrambled, and the
// two readers of a list of records (a book's, a favourites file's), which
// must agree on every record.
#include "memory_stream.h"
#include "name_tagged_record.h"
#include "record_list.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// The list read in place from bytes, against the records read one by one
// over a stream: the same records, field for field, ending at the same one.
void check_list_readers(const char* bytes, std::size_t size, std::string_view dropped)
{
    MemoryInputStream in(bytes, size);
    std::uint32_t count = 0;
    if (!read_count(in, count))
        return;
    const auto from = static_cast<std::size_t>(in.tellg());
    RecordList list;
    const bool whole = list.read(std::string(bytes, size), from, count, dropped);

    unsigned read = 0;
    for (; read < count; ++read) {
        NameTaggedRecord record;
        record.read(in);
        if (!stream_ok(in))
            break;
        if (!dropped.empty())
            while (record.has(zstring(dropped.data(), dropped.size())))
                record.remove(zstring(dropped.data(), dropped.size()));
        if (read >= list.count() || list[read].form() != record.view().form())
            std::abort();
    }
    if (read != list.count() || whole != (read == count))
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const char* bytes = reinterpret_cast<const char*>(data);
    {
        MemoryInputStream in(bytes, size);
        NameTaggedRecord record;
        record.read(in);
        // Whatever was read must write itself out and read back the same.
        std::string out;
        StringOutputStream os(out);
        record.write(os);
        MemoryInputStream written(out.data(), out.size());
        NameTaggedRecord again;
        again.read(written);
        if (again.view().form() != record.view().form() || !stream_ok(written))
            std::abort();
    }
    {
        MemoryInputStream in(bytes, size);
        SafeNameTaggedRecord record;
        record.read(in);
    }
    check_list_readers(bytes, size, std::string_view());
    check_list_readers(bytes, size, ".hm.");
    return 0;
}
