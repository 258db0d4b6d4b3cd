/*
 * Reads lines out of a fixed buffer, handing each one out as a string view with no copy. refill
 * moves the unread bytes to the front and reads into the free space; next looks for a line feed,
 * cuts lines longer than `longest` and marks the cut, so that the following call first skips the
 * rest of that line. A view stays valid only until the next call, which may move the buffer's
 * contents.
 */
#include "LineReader.h"

#include <algorithm>
#include <cstring>

namespace {

// Read from the file at a time; a line of `longest` bytes always fits.
constexpr std::size_t piece = 1 << 20;

}  // namespace

// The capacity is at least 2 * longest + 2: next refills only while at most longest + 1 bytes lie
// unread, so after compaction at least that much room is free for the read.
LineReader::LineReader(std::size_t longest)
    : longest_(longest)
    , capacity_(std::max(piece, 2 * longest + 2))
{
}

bool LineReader::open(const File& input, std::int64_t& size, zstring& message)
{
    begin_ = end_ = 0;
    cut_ = false;
    consumed_ = 0;
    at_end_ = !open_source_file(input, in_, size, message);
    // The buffer is allocated on the first successful open and kept for later files.
    if (!at_end_ && !buffer_)
        buffer_.reset(new char[capacity_]);
    return !at_end_;
}

bool LineReader::refill()
{
    if (at_end_)
        return false;
    std::memmove(buffer_.get(), buffer_.get() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
    in_.read(buffer_.get() + end_, static_cast<std::streamsize>(capacity_ - end_));
    const std::size_t got = static_cast<std::size_t>(in_.gcount());
    end_ += got;
    // A read that sets fail also ends the input, so no further read is tried.
    if (got == 0 || in_.fail()) {
        at_end_ = true;
        in_.close();
    }
    return got > 0;
}

bool LineReader::skip_rest_of_line()
{
    for (;;) {
        const char* feed = static_cast<const char*>(std::memchr(buffer_.get() + begin_, '\n', end_ - begin_));
        // The skipped count includes the line feed, so begin_ lands on the next line.
        const std::size_t skipped = feed ? static_cast<std::size_t>(feed - buffer_.get()) + 1 - begin_ : end_ - begin_;
        begin_ += skipped;
        consumed_ += static_cast<std::int64_t>(skipped);
        if (feed)
            return true;
        if (!refill())
            return false;
    }
}

bool LineReader::next(std::string_view& line)
{
    if (cut_) {
        cut_ = false;
        if (!skip_rest_of_line())
            return false;
    }
    for (;;) {
        const std::size_t left = end_ - begin_;
        const char* start = buffer_ ? buffer_.get() + begin_ : nullptr;
        // Only longest + 2 bytes are searched: a line of longest bytes plus CR and LF. With
        // longest 10, "0123456789\r\n" has its feed at 11 and fits once the CR is dropped, while
        // an 11-byte line is cut.
        const char* feed = left ? static_cast<const char*>(std::memchr(start, '\n', std::min(left, longest_ + 2)))
                                : nullptr;
        std::size_t length = feed ? static_cast<std::size_t>(feed - start) : left;
        // A line is complete at a feed, once more than longest + 1 bytes hold no feed (it is too
        // long anyway), or at the file's end with bytes left.
        const bool ended = feed || left > longest_ + 1 || (at_end_ && left > 0);
        if (!ended) {
            // If refill gets nothing but bytes remain, at_end_ is now set, and the next pass
            // returns them as the last line.
            if (!refill() && left == 0)
                return false;
            continue;
        }
        std::size_t taken = feed ? length + 1 : length;
        if (length > 0 && start[length - 1] == '\r')
            --length;
        if (length > longest_) {
            // Cut: the rest of the line, up to its line feed, is dropped.
            length = longest_;
            // taken stops at the cut, so the rest of the line and its feed stay in the buffer for
            // skip_rest_of_line on the next call.
            taken = longest_;
            cut_ = true;
        }
        line = std::string_view(start, length);
        begin_ += taken;
        consumed_ += static_cast<std::int64_t>(taken);
        return true;
    }
}
