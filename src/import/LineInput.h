// The lines of a text file, read a block at a time, so that a reader never
// holds more of the file than a block and the line it reads.
#pragma once

#include "PageInputStream.h"

#include <cstdint>
#include <string>

class LineInput {
public:
    // Longer lines are cut here, the rest of them dropped.
    static constexpr std::size_t longest_line = 1 << 16;

    // False with "File Not Found." or "Unable to open file for reading.".
    bool open(const File& input, zstring& message);
    // The next line without its line end (LF or CRLF), its bytes as they
    // are but for control bytes, which read as spaces (a zero byte would end
    // a record's text); a byte order mark at the start of the file is
    // dropped. False at the end of the file.
    bool next(std::string& line);

    // The bytes taken from the file so far, all of them once it has ended.
    std::int64_t bytes_read() const { return ended_ ? size_ : consumed_; }
    std::int64_t total_bytes() const { return size_; }

private:
    bool fill();

    PageInputStream in_;
    std::int64_t size_ = 0;
    std::int64_t consumed_ = 0;
    std::string block_;
    std::size_t at_ = 0;
    bool file_ended_ = true;
    bool ended_ = true;
    bool first_line_ = true;
};
