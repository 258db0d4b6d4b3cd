// A read-only, seekable binary stream over a page file with a buffer of its
// own. The scanner asks for the position at every tag and seeks back once or
// twice per recipe: here both cost no system call while the position stays
// inside the buffer.
#pragma once

#include "file.h"
#include "zstring.h"

#include <cstdint>

#include <istream>
#include <memory>
#include <streambuf>

class PageInputStream : public std::istream {
public:
    PageInputStream();
    ~PageInputStream() override;
    PageInputStream(const PageInputStream&) = delete;
    PageInputStream& operator=(const PageInputStream&) = delete;

    // Closes any file open before; a file that cannot be opened for reading
    // leaves the stream failed, as it is while no file is open.
    void open(const zstring& path);
    void close();

private:
    class Buffer : public std::streambuf {
    public:
        Buffer();
        ~Buffer() override;
        bool open(const char* path);
        void close();

    protected:
        int_type underflow() override;
        // A long read past what is buffered goes straight to the file.
        std::streamsize xsgetn(char* s, std::streamsize n) override;
        pos_type seekoff(off_type off, std::ios::seekdir dir, std::ios::openmode which) override;
        pos_type seekpos(pos_type pos, std::ios::openmode which) override;

    private:
        int fd_ = -1;
        std::unique_ptr<char[]> data_;  // made at the first buffered read
        off_type data_offset_ = 0;      // file offset of the buffer's first byte
    };
    Buffer buffer_;
};

// Opens the input file of a recipe source on the stream. False with "File Not
// Found." or "Unable to open file for reading." in the message; size is the
// file's size when it was opened.
bool open_source_file(const File& input, PageInputStream& stream, std::int64_t& size, zstring& message);
