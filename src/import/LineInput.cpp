/*
 * Reads a text file line by line through a string buffer: fill appends the next block and drops
 * what next has already consumed, while next finds the line end, cuts over-long lines and cleans
 * their bytes. open resets all state, so one object can read several files in turn, and next
 * returns nothing until an open succeeds.
 */
#include "LineInput.h"

namespace {

constexpr std::size_t block_size = 1 << 16;

}  // namespace

bool LineInput::open(const File& input, zstring& message)
{
    block_.clear();
    at_ = 0;
    consumed_ = 0;
    first_line_ = true;
    const bool opened = open_source_file(input, in_, size_, message);
    // A failed open leaves both end flags set, so next returns false at once and bytes_read
    // reports size_.
    file_ended_ = !opened;
    ended_ = !opened;
    return opened;
}

bool LineInput::fill()
{
    if (file_ended_)
        return false;
    // Dropping the consumed bytes first keeps the buffer near one block plus the unfinished line.
    block_.erase(0, at_);
    at_ = 0;
    const std::size_t kept = block_.size();
    block_.resize(kept + block_size);
    in_.read(&block_[kept], static_cast<std::streamsize>(block_size));
    const auto count = static_cast<std::size_t>(in_.gcount());
    block_.resize(kept + count);
    consumed_ += static_cast<std::int64_t>(count);
    if (count == 0) {
        file_ended_ = true;
        in_.close();
    }
    return count > 0;
}

bool LineInput::next(std::string& line)
{
    std::size_t end = block_.find('\n', at_);
    // Blocks are added only while the unread part is at most longest_line bytes, so a longer line
    // is never gathered whole.
    while (end == std::string::npos && block_.size() - at_ <= longest_line && fill())
        end = block_.find('\n', at_);
    if (at_ >= block_.size()) {
        ended_ = true;
        return false;
    }
    const std::size_t available = (end == std::string::npos ? block_.size() : end) - at_;
    line.assign(block_, at_, std::min(available, longest_line));
    // A line cut short: its rest is dropped up to its end.
    while (end == std::string::npos) {
        // Moving at_ to the end lets the next fill erase everything, so the dropped rest never
        // piles up in the buffer.
        at_ = block_.size();
        if (!fill())
            break;
        end = block_.find('\n', at_);
    }
    at_ = end == std::string::npos ? block_.size() : end + 1;

    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    if (first_line_ && line.compare(0, 3, "\xEF\xBB\xBF") == 0)
        line.erase(0, 3);
    first_line_ = false;
    for (char& c : line) {
        // Tabs become spaces here too.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = ' ';
    }
    return true;
}
