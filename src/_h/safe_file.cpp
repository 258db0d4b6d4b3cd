/*
 * Reads and writes the book file: a four-byte little-endian length, that many scrambled content
 * bytes holding the header record, the decimal record count, a space and the records, and for
 * UserSafeFile a trailing key block of four length bytes and the key scrambled with StdCrypt01.
 * SafeFile reads with the key it holds, the default book key from construction; UserSafeFile looks
 * past the content for the key block first, then seeks back to read the content with it. Saving
 * streams the content through ScramblingWriter into an AtomicFile, patches the length at offset 0
 * afterwards, and commits. Loading hands the unscrambled bytes to RecordList::read, which keeps
 * them as a block.
 */
#include "safe_file.h"

#include "atomic_file_stream.h"
#include "crypt.h"
#include "memory_stream.h"

#include <algorithm>
#include <istream>
#include <ostream>
#include <streambuf>
#include <vector>

namespace {

// Scrambles what is written to it on the way to the new book file. The key
// runs on over the pieces as it would over one run.
class ScramblingWriter : public AtomicFileWriter {
public:
    ScramblingWriter(AtomicFile& out, const char* key)
        : AtomicFileWriter(out)
        , crypt_(key)
    {
    }

protected:
    void prepare(char* bytes, std::size_t count, std::uint64_t offset) override
    {
        crypt_.scramble(bytes, count, offset);
    }

private:
    UsrCrypt crypt_;
};

// Never stored: search marks live only in memory.
constexpr std::string_view highlight_field(".hm.");

}  // namespace

zstring damaged_book_message(unsigned records_read)
{
    // 1 gives "1 recipe could be read."; 0 and every other count use "recipes".
    return zstring(("The book is damaged; " + std::to_string(records_read) +
                    (records_read == 1 ? " recipe" : " recipes") + " could be read.").c_str());
}

void write_le32(std::string& out, std::uint32_t value)
{
    // Least significant byte first: 258 gives bytes 2, 1, 0, 0.
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

std::uint32_t read_le32(const char* bytes)
{
    std::uint32_t value = 0;
    // Builds from the last byte down, the reverse of write_le32, so bytes 2, 1, 0, 0 read back as
    // 258; the unsigned char cast keeps bytes of 128 and above from widening as negative values.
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

bool SafeFile::passes_save_gate(const File& file)
{
    // Refused: an empty name, or a file whose bare name matches default.file under ci_strcmp and
    // does not exist yet; an existing file of that name can be saved.
    if (file.name().empty() ||
        (!file_exists(file.name()) && ci_strcmp(bare_name(file.name()).c_str(), "default.file", 0) == 0)) {
        message_ = "The book has no file name.";
        return false;
    }
    return true;
}

void SafeFile::read_content(std::istream& source, std::uint32_t length)
{
    // Header and records are reset before reading, so a failed read leaves an empty or partial
    // book, never the old one.
    records_.clear();
    header_ = NameTaggedRecord();
    std::string content;
    // A short block still goes on: what arrived is unscrambled and parsed, and damaged_ notes the
    // shortfall.
    damaged_ = !read_exact(source, content, length);
    UsrCrypt(key_.c_str()).unscramble(&content[0], content.size());
    // Zero length is an empty book, not damage.
    if (content.empty())
        return;
    MemoryInputStream in(content.data(), content.size());
    header_.read(in);
    std::uint32_t total = 0;
    if (!read_count(in, total)) {
        damaged_ = true;
        return;
    }
    // The count's end is where the records start within content, so RecordList::read can take the
    // whole buffer and keep stored records in place.
    const auto records_start = static_cast<std::size_t>(in.tellg());
    if (!records_.read(std::move(content), records_start, total, highlight_field))
        damaged_ = true;
}

bool SafeFile::write_book_to(AtomicFile& out, bool with_key_block)
{
    // Four zero bytes hold the length's place; the real length is known only after the content has
    // streamed and is written over them at offset 0.
    const char length_comes_later[4] = {};
    bool ok = out.write(length_comes_later, 4);
    std::uint64_t length = 0;
    if (ok) {
        // Header, count, space and records go through the scrambler in the order read_content
        // expects, with search marks left out.
        ScramblingWriter content(out, key_.c_str());
        std::ostream os(&content);
        header_.write(os);
        write_decimal(os, records_.count());
        os.put(' ');
        records_.write(os, highlight_field);
        ok = content.finish();
        length = content.written();
    }
    // The length field has 32 bits, so a larger content is refused before anything is committed.
    if (ok && length > 0xFFFFFFFFu) {
        message_ = "The book is too large to save.";
        return false;
    }
    std::string block;
    write_le32(block, static_cast<std::uint32_t>(length));
    // Each later write runs only while ok holds, so the first failure stops the rest.
    ok = ok && out.write_at(0, block.data(), block.size());
    if (with_key_block) {
        // The key block is scrambled with StdCrypt01 rather than the book's key, so a reader can
        // recover the key before it knows it.
        std::string key(key_.str());
        StdCrypt01().scramble(&key[0], key.size());
        block.clear();
        write_le32(block, static_cast<std::uint32_t>(key.size()));
        block += key;
        ok = ok && out.write(block.data(), block.size());
    }
    if (!ok)
        message_ = "Unable to write the book file.";
    return ok;
}

void SafeFile::take_file(File& file)
{
    // Load() and Save() pass file_ itself; the check avoids copying a File onto itself.
    if (&file != &file_)
        file_ = file;
}

bool SafeFile::write_book(File& file, bool with_key_block)
{
    // The book's own handle is closed before the new file is written under that name.
    file.close();
    AtomicFile out(file.name());
    if (!write_book_to(out, with_key_block))
        return false;
    // Until commit the old file is untouched, so any failure before here leaves it as it was.
    if (!out.commit()) {
        message_ = "Unable to write the book file.";
        return false;
    }
    take_file(file);
    return true;
}

bool SafeFile::load_file(File& file, bool missing_is_empty)
{
    message_.clear();
    damaged_ = false;
    // Only a regular file is a book: a FIFO or a device could block or never end.
    std::fstream* opened = file_exists(file.name()) ? &file.open(std::ios::in) : nullptr;
    // With missing_is_empty, a file that is missing or will not open is read below as an empty
    // stream.
    if ((!opened || !*opened) && !missing_is_empty) {
        file.close();
        message_ = "Unable to open the book file.";
        return false;
    }
    MemoryInputStream nothing("", 0);
    const bool ok = read_book(opened && *opened ? static_cast<std::istream&>(*opened) : nothing);
    file.close();
    // Only a read that worked takes the name, so a failed load keeps the book's file name.
    if (ok)
        take_file(file);
    return ok;
}

bool SafeFile::read_book(std::istream& in)
{
    // A missing or empty file is an empty book.
    char length[4];
    // A stream shorter than four bytes gives length 0, an empty book; anything longer is read as
    // far as it goes, with damage noted in damaged_.
    read_content(in, stream_ok(in) && in.read(length, 4) ? read_le32(length) : 0);
    return true;
}

bool SafeFile::Load(File& file)
{
    return load_file(file, true);
}

bool SafeFile::Save(File& file)
{
    message_.clear();
    return passes_save_gate(file) && write_book(file, false);
}

bool UserSafeFile::Load(File& file)
{
    return load_file(file, false);
}

bool UserSafeFile::read_book(std::istream& in)
{
    char length[4];
    if (!stream_ok(in) || !in.read(length, 4)) {
        message_ = "The file is too short to be a book.";
        return false;
    }
    const std::uint32_t content_length = read_le32(length);
    // The key block follows the content: read it first, then come back. A
    // content that ends early or a short key block means a damaged or
    // one-block file, read with the default key.
    const std::streampos content_start = in.tellg();
    zstring key(default_book_key().c_str());
    ByteBuffer key_block;
    // tellg fails on a stream that cannot seek; the key block is then not looked for, and the
    // check below reports the failure.
    if (content_start != std::streampos(-1) && in.seekg(content_length, std::ios::cur) &&
        key_block.read(in) == ByteBuffer::ReadResult::whole) {
        StdCrypt01().unscramble(key_block.data(), key_block.length());
        // Taken through c_str, the key ends at its first zero byte.
        key = zstring(key_block.bytes().c_str());
    }
    // The probe may have reached the end or failed; clearing the stream's state lets the seek back
    // to the content work.
    in.clear();
    if (content_start == std::streampos(-1) || !in.seekg(content_start)) {
        message_ = "The book file cannot be read.";
        return false;
    }
    // The key is set only here, so a failed seek leaves the book's key as it was; the content is
    // then read with the new key.
    key_ = key;
    read_content(in, content_length);
    return true;
}

bool UserSafeFile::Save(File& file)
{
    message_.clear();
    return passes_save_gate(file) && write_book(file, true);
}
