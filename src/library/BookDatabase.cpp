#include "Common.h"

#include "memory_stream.h"
#include "record_file.h"


const char* const favorite_mark_key = "\tBEST";
const char* const selection_mark_key = "SELX";

namespace {

const char* const favorites_extension = ".best";
const char* const meta_extension = ".meta";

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
        const auto from = static_cast<std::size_t>(in.tellg());
        record_marks_.read(std::move(bytes), from, count, std::string_view());
    }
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
        record_marks_.write(out);
    }
    return write_file_atomically(path, bytes);
}

bool BookDatabase::HasMark(unsigned position, const char* name, const char* value) const
{
    std::string_view found;
    return record_marks_[position].value(name, found) && (value == nullptr || found == value);
}

void BookDatabase::SetMark(unsigned position, const char* name, const zstring& value)
{
    NameTaggedRecord marks(record_marks_[position]);
    marks.set(name, value);
    record_marks_.set(position, marks);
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
