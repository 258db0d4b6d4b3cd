// Standard streams over bytes in memory, for parsing and building file
// contents without copying them.
#pragma once

#include <cstdint>
#include <istream>
#include <ostream>
#include <streambuf>
#include <string>

// Reads a byte range that must outlive the stream; seekable.
class MemoryInputStream : public std::istream {
public:
    MemoryInputStream(const char* data, std::size_t size);

private:
    class Buffer : public std::streambuf {
    public:
        Buffer(const char* data, std::size_t size);

    protected:
        pos_type seekoff(off_type off, std::ios::seekdir dir, std::ios::openmode which) override;
        pos_type seekpos(pos_type pos, std::ios::openmode which) override;
    };
    Buffer buffer_;
};

// Appends everything written to the given string.
class StringOutputStream : public std::ostream {
public:
    explicit StringOutputStream(std::string& target);

private:
    class Buffer : public std::streambuf {
    public:
        explicit Buffer(std::string& target) : target_(target) {}

    protected:
        int_type overflow(int_type c) override;
        std::streamsize xsputn(const char* s, std::streamsize n) override;

    private:
        std::string& target_;
    };
    Buffer buffer_;
};

// A count as every stored form starts one: an unsigned decimal after optional
// whitespace, then one separator byte whatever its value. False, with the
// stream failed, when either is missing.
bool read_count(std::istream& is, std::uint32_t& count);
// The counted form over raw bytes (zero bytes included): a decimal count, one
// separator byte, then count bytes. False, with the stream failed, when any
// part is missing (bytes then holds those of the block that were there); a
// damaged count never allocates past the bytes that exist.
bool read_counted_bytes(std::istream& is, std::string& bytes);
// Reads up to count bytes; fails the stream when fewer are there. Never
// allocates for more bytes than the stream really holds.
bool read_exact(std::istream& is, std::string& bytes, std::size_t count);
