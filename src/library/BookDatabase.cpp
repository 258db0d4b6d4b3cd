#include "Common.h"

#include "memory_stream.h"
#include "record_file.h"

#include <algorithm>

const char* const favorite_mark_key = "\tBEST";
const char* const selection_mark_key = "SELX";

namespace {

const char* const favorites_extension = ".best";
const char* const meta_extension = ".meta";

// An empty record takes two bytes ("0 "), so a count beyond half the bytes
// that remain cannot be in the file.
unsigned entries_that_fit(std::uint32_t count, std::size_t remaining)
{
    return static_cast<unsigned>(std::min<std::size_t>(count, remaining / 2));
}

}  // namespace

bool BookDatabase::SideFilePath(const char* extension, zstring& path) const
{
    const zstring& book = file_name();
    if (book.empty())
        return false;
    // Never side files for the placeholder of a book that was never given
    // a file; a named book not yet on disk gets them.
    if (!file_exists(book) && bare_name(book) == "default.file")
        return false;
    path = book + extension;
    return valid_file_name(path, true);
}

bool BookDatabase::Load(File& file)
{
    if (!UserSafeFile::Load(file))
        return false;
    ReadFavorites();
    ReadMeta();
    return true;
}

bool BookDatabase::Save(File& file)
{
    if (!UserSafeFile::Save(file))
        return false;
    const bool favorites = WriteFavorites();
    const bool meta = WriteMeta();
    return favorites && meta;
}

std::unique_ptr<IconicBookName> BookDatabase::NewName() const
{
    return std::make_unique<IconicBookName>(title_, icon_number_);
}

bool BookDatabase::ReadFavorites()
{
    zstring path;
    if (!SideFilePath(favorites_extension, path))
        return false;
    record_marks_.clear();
    std::string bytes;
    read_file_bytes(path, bytes);
    MemoryInputStream in(bytes.data(), bytes.size());
    std::uint32_t count = 0;
    if (read_count(in, count)) {
        if (count != 0)
            record_marks_.reserve(entries_that_fit(count, bytes.size()) + 2);
        for (std::uint32_t i = 0; i < count; ++i) {
            NameTaggedRecord entry;
            entry.read(in);
            if (!stream_ok(in))
                break;
            record_marks_[i] = std::move(entry);
        }
    }
    record_marks_.reserve(record_count() + 200);
    return true;
}

bool BookDatabase::WriteFavorites()
{
    zstring path;
    if (!SideFilePath(favorites_extension, path))
        return false;
    std::string bytes;
    {
        StringOutputStream out(bytes);
        write_decimal(out, record_marks_.count());
        out.put(' ');
        for (const NameTaggedRecord& entry : record_marks_)
            entry.write(out);
    }
    return write_file_atomically(path, bytes);
}

bool BookDatabase::ReadMeta()
{
    zstring path;
    if (!SideFilePath(meta_extension, path))
        return false;
    read_record_file(path, meta_);
    return true;
}

bool BookDatabase::WriteMeta()
{
    zstring path;
    if (!SideFilePath(meta_extension, path))
        return false;
    return write_record_file(path, meta_);
}
