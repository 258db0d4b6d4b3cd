/*
 * Moves a NameTaggedRecord between a file and its stream form. Reading loads the whole file into
 * memory before parsing. Writing builds the whole byte string and then hands it to
 * write_file_atomically.
 */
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

std::string record_file_bytes(const NameTaggedRecord& record)
{
    std::string bytes;
    StringOutputStream out(bytes);
    record.write(out);
    return bytes;
}

bool write_record_file(const zstring& path, const NameTaggedRecord& record, AtomicFile::Access access)
{
    return write_file_atomically(path, record_file_bytes(record), access);
}
