#include "record_file.h"

#include "file.h"
#include "memory_stream.h"

#include <fstream>

bool read_file_bytes(const zstring& path, std::string& bytes)
{
    bytes.clear();
    std::ifstream in(path.str(), std::ios::binary | std::ios::ate);
    if (!in)
        return false;
    const std::streamoff size = in.tellg();
    if (size < 0 || !in.seekg(0))
        return false;
    bytes.resize(static_cast<std::size_t>(size));
    in.read(&bytes[0], size);
    // A file that shrank meanwhile keeps what was read.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return !in.bad();
}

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
