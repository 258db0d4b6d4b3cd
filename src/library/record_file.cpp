#include "record_file.h"

#include "file.h"
#include "memory_stream.h"


void read_record_file(const zstring& path, NameTaggedRecord& record)
{
    std::string bytes;
    read_file_bytes(path, bytes);
    MemoryInputStream in(bytes.data(), bytes.size());
    record.read(in);
}

bool write_record_file(const zstring& path, const NameTaggedRecord& record)
{
    std::string bytes;
    {
        StringOutputStream out(bytes);
        record.write(out);
    }
    return write_file_atomically(path, bytes);
}
