// Reads a text file line by line through a large buffer of its own, so a
// line costs a search for its line feed and nothing more. A line ends with a
// line feed, a carriage return before it is dropped, and the last line needs
// none; a line longer than `longest` is cut there and the rest of it dropped.
#pragma once

#include "PageInputStream.h"

#include <cstdint>
#include <memory>
#include <string_view>

class LineReader {
public:
    explicit LineReader(std::size_t longest);

    // False with "File Not Found." or "Unable to open file for reading." in
    // the message; size is the file's size when it was opened.
    bool open(const File& input, std::int64_t& size, zstring& message);
    // The next line, valid until the next call; false at the end of the file,
    // and for every call after that.
    bool next(std::string_view& line);
    // The bytes of the file read as lines so far.
    std::int64_t position() const { return consumed_; }

private:
    // Reads more of the file after what is left in the buffer; false when
    // nothing more came.
    bool refill();
    // Passes over the rest of a cut line; false at the end of the file.
    bool skip_rest_of_line();

    std::size_t longest_;
    std::size_t capacity_;
    std::unique_ptr<char[]> buffer_;
    PageInputStream in_;
    std::size_t begin_ = 0;  // the unread bytes of the buffer
    std::size_t end_ = 0;
    bool at_end_ = true;     // the file has nothing more to give
    bool cut_ = false;       // the last line was cut: its rest comes next
    std::int64_t consumed_ = 0;
};
