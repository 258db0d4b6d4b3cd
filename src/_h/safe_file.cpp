#include "safe_file.h"

#include "crypt.h"
#include "memory_stream.h"

#include <algorithm>
#include <istream>
#include <ostream>

void write_le32(std::string& out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

std::uint32_t read_le32(const char* bytes)
{
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[i]);
    return value;
}

void ByteBuffer::write(std::ostream& os) const
{
    std::string length;
    write_le32(length, static_cast<std::uint32_t>(data_.size()));
    os.write(length.data(), 4);
    os.write(data_.data(), static_cast<std::streamsize>(data_.size()));
}

ByteBuffer::ReadResult ByteBuffer::read(std::istream& is)
{
    data_.clear();
    char length[4];
    if (!stream_ok(is) || !is.read(length, 4))
        return ReadResult::missing;
    return read_exact(is, data_, read_le32(length)) ? ReadResult::whole : ReadResult::partial;
}

SafeFile::SafeFile()
    : key_(default_book_key().c_str())
{
}

void SafeFile::renumber()
{
    unsigned index = 0;
    for (NameTaggedRecord& record : records_)
        record.set_record_index(index++);
}

bool SafeFile::passes_save_gate(const File& file)
{
    if (file.name().empty() ||
        (!file_exists(file.name()) && ci_strcmp(bare_name(file.name()).c_str(), "default.file", 0) == 0)) {
        message_ = "The book has no file name.";
        return false;
    }
    return true;
}

std::string SafeFile::scrambled_content_block() const
{
    std::size_t estimate = 32;
    for (const NameTaggedRecord& record : records_)
        for (unsigned i = 0; i < record.item_count(); ++i)
            estimate += record.item(i).length() + 12;
    std::string bytes;
    bytes.reserve(estimate + 4);
    bytes.resize(4);
    {
        StringOutputStream out(bytes);
        header_.write(out);
        write_decimal(out, records_.count());
        out.put(' ');
        for (const NameTaggedRecord& record : records_)
            record.write(out);
    }
    const std::size_t content = bytes.size() - 4;
    std::string length;
    write_le32(length, static_cast<std::uint32_t>(content));
    bytes.replace(0, 4, length);
    UsrCrypt(key_.c_str()).scramble(&bytes[4], content);
    return bytes;
}

void SafeFile::take_content(ByteBuffer& content)
{
    UsrCrypt(key_.c_str()).unscramble(content.data(), content.length());
    parse_content(content.data(), content.length());
    renumber();
}

void SafeFile::parse_content(const char* bytes, std::size_t count)
{
    records_.clear();
    MemoryInputStream in(bytes, count);
    header_.read(in);
    std::uint32_t total = 0;
    if (!read_decimal(in, total) || in.rdbuf()->sbumpc() == std::char_traits<char>::eof())
        return;
    // Every record takes at least two bytes, so a larger count is damage.
    records_.reserve(static_cast<unsigned>(std::min<std::size_t>(total, count / 2)) + 2);
    for (std::uint32_t i = 0; i < total; ++i) {
        NameTaggedRecord record;
        record.read(in);
        if (!stream_ok(in))
            break;
        records_.append(std::move(record));
    }
}

bool SafeFile::write_book(File& file, const std::string& bytes)
{
    file.close();
    if (!write_file_atomically(file.name(), bytes)) {
        message_ = "Unable to write the book file.";
        return false;
    }
    if (&file != &file_)
        file_ = file;
    return true;
}

bool SafeFile::load_file(File& file, bool missing_is_empty)
{
    message_.clear();
    std::fstream& in = file.open(std::ios::in);
    if (!in && !missing_is_empty) {
        file.close();
        message_ = "Unable to open the book file.";
        return false;
    }
    const bool ok = read_book(in);
    file.close();
    if (ok && &file != &file_)
        file_ = file;
    return ok;
}

bool SafeFile::read_book(std::istream& in)
{
    ByteBuffer content;
    content.read(in);
    take_content(content);
    return true;
}

bool SafeFile::Load(File& file)
{
    return load_file(file, true);
}

bool SafeFile::Save(File& file)
{
    message_.clear();
    return passes_save_gate(file) && write_book(file, scrambled_content_block());
}

bool UserSafeFile::Load(File& file)
{
    return load_file(file, false);
}

bool UserSafeFile::read_book(std::istream& in)
{
    ByteBuffer content;
    const ByteBuffer::ReadResult read = content.read(in);
    if (read == ByteBuffer::ReadResult::missing) {
        message_ = "The file is too short to be a book.";
        return false;
    }
    // A damaged or one-block file has no usable key block: the default key.
    zstring key(default_book_key().c_str());
    ByteBuffer key_block;
    if (read == ByteBuffer::ReadResult::whole && key_block.read(in) == ByteBuffer::ReadResult::whole) {
        StdCrypt01().unscramble(key_block.data(), key_block.length());
        key = zstring(key_block.bytes().c_str());
    }
    key_ = key;
    take_content(content);
    return true;
}

bool UserSafeFile::Save(File& file)
{
    message_.clear();
    if (!passes_save_gate(file))
        return false;
    std::string bytes = scrambled_content_block();
    std::string key_block(key_.str());
    StdCrypt01().scramble(&key_block[0], key_block.size());
    write_le32(bytes, static_cast<std::uint32_t>(key_block.size()));
    bytes += key_block;
    return write_book(file, bytes);
}
