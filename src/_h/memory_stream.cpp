/*
 * Implements the in-memory streams and the readers of counted blocks used to parse stored forms.
 * MemoryInputStream reads a caller's byte range through a get area only. StringOutputStream
 * appends to a caller's string and keeps no buffer of its own. read_counted_bytes combines
 * read_count with read_exact, which sizes its buffer by the bytes the stream really holds.
 */
#include "memory_stream.h"

#include "zstring.h"

#include <algorithm>

MemoryInputStream::Buffer::Buffer(const char* data, std::size_t size)
{
    char* begin = const_cast<char*>(data);  // never written: there is no put area
    // The get area covers the whole range, so reads never need underflow, and its end is the
    // stream's end of file.
    setg(begin, begin, begin + size);
}

MemoryInputStream::Buffer::pos_type MemoryInputStream::Buffer::seekoff(off_type off, std::ios::seekdir dir,
                                                                      std::ios::openmode which)
{
    if (!(which & std::ios::in))
        return pos_type(off_type(-1));
    off_type base = 0;
    if (dir == std::ios::cur)
        base = gptr() - eback();
    else if (dir == std::ios::end)
        base = egptr() - eback();
    const off_type target = base + off;
    // A target outside 0..size is refused. Example: with 10 bytes and the position at 4,
    // seekoff(-6, cur) aims at -2 and returns -1, leaving the position unchanged.
    if (target < 0 || target > egptr() - eback())
        return pos_type(off_type(-1));
    setg(eback(), eback() + target, egptr());
    return pos_type(target);
}

MemoryInputStream::Buffer::pos_type MemoryInputStream::Buffer::seekpos(pos_type pos, std::ios::openmode which)
{
    return seekoff(off_type(pos), std::ios::beg, which);
}

MemoryInputStream::MemoryInputStream(const char* data, std::size_t size)
    : std::istream(nullptr)
    , buffer_(data, size)
{
    // The base is built with no buffer because buffer_, a member, is constructed only after the
    // base; rdbuf then attaches it and clears the badbit a null buffer set.
    rdbuf(&buffer_);
}

StringOutputStream::Buffer::int_type StringOutputStream::Buffer::overflow(int_type c)
{
    // With no put area every single character comes here; eof is a flush request and appends
    // nothing.
    if (!traits_type::eq_int_type(c, traits_type::eof()))
        target_.push_back(traits_type::to_char_type(c));
    return traits_type::not_eof(c);
}

std::streamsize StringOutputStream::Buffer::xsputn(const char* s, std::streamsize n)
{
    // Bulk writes skip overflow and append the whole run at once.
    target_.append(s, static_cast<std::size_t>(n));
    return n;
}

StringOutputStream::StringOutputStream(std::string& target)
    : std::ostream(nullptr)
    , buffer_(target)
{
    rdbuf(&buffer_);
}

namespace {

// The bytes left in a stream that can tell, or -1.
std::streamoff bytes_left(std::istream& is)
{
    std::streambuf* buf = is.rdbuf();
    const std::streamoff here = buf->pubseekoff(0, std::ios::cur, std::ios::in);
    if (here < 0)
        return -1;
    const std::streamoff end = buf->pubseekoff(0, std::ios::end, std::ios::in);
    // The position is restored, so the caller reads on from where it was.
    buf->pubseekpos(here, std::ios::in);
    return end < here ? -1 : end - here;
}

}  // namespace

bool read_exact(std::istream& is, std::string& bytes, std::size_t count)
{
    bytes.clear();
    if (count == 0)
        return true;
    const std::streamoff left = bytes_left(is);
    if (left >= 0) {
        // Sized once by what is there, never by what a damaged count claims.
        bytes.resize(std::min<std::size_t>(count, static_cast<std::size_t>(left)));
        // Example: a count of 4,000,000,000 with 100 bytes left allocates 100, reads them, and
        // fails below.
        is.read(&bytes[0], static_cast<std::streamsize>(bytes.size()));
        bytes.resize(static_cast<std::size_t>(is.gcount()));
    } else {
        // A stream that cannot tell: after a small first step each step is
        // as large as what was read, so the buffer stays within twice the
        // bytes that exist.
        constexpr std::size_t first_step = 1u << 16;
        while (bytes.size() < count) {
            const std::size_t done = bytes.size();
            // Example: count 1,000,000 over 200,000 bytes asks for 65,536, then 65,536, then
            // 131,072; that read returns 68,928, the total falls short, and the loop stops with at
            // most 262,144 allocated.
            const std::size_t want = std::min(count - done, std::max(first_step, done));
            bytes.resize(done + want);
            is.read(&bytes[done], static_cast<std::streamsize>(want));
            bytes.resize(done + static_cast<std::size_t>(is.gcount()));
            if (bytes.size() < done + want)
                break;
        }
        bytes.shrink_to_fit();
    }
    if (bytes.size() < count) {
        is.setstate(std::ios::failbit);
        return false;
    }
    return true;
}

bool read_count(std::istream& is, std::uint32_t& count)
{
    if (!stream_ok(is) || !read_decimal(is, count))
        return false;
    // The separator is taken straight from the buffer, so any byte, whitespace included, is
    // consumed as it stands.
    if (is.rdbuf()->sbumpc() == std::char_traits<char>::eof()) {
        is.setstate(std::ios::failbit | std::ios::eofbit);
        return false;
    }
    return true;
}

bool read_counted_bytes(std::istream& is, std::string& bytes)
{
    bytes.clear();
    std::uint32_t count = 0;
    return read_count(is, count) && read_exact(is, bytes, count);
}
