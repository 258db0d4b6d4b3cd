/*
 * Backs an istream with a streambuf that reads the file descriptor by pread into one 64 KiB
 * buffer. data_offset_ holds the file offset of the buffer's first byte. The position is
 * data_offset_ plus the distance of gptr from eback, so a tell or a seek within the buffered bytes
 * moves only the get pointer. A seek elsewhere empties the buffer, and the next underflow reads at
 * the target. The stream stays failed while no file is open, and open clears that state first.
 */
#include "PageInputStream.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::size_t buffer_size = 1 << 16;

}  // namespace

PageInputStream::Buffer::Buffer()
{
    // No buffer exists yet, so the first underflow finds an empty get area.
    setg(nullptr, nullptr, nullptr);
}

PageInputStream::Buffer::~Buffer()
{
    close();
}

bool PageInputStream::Buffer::open(const char* path)
{
    close();
    fd_ = ::open(path, O_RDONLY | O_CLOEXEC);
    return fd_ >= 0;
}

void PageInputStream::Buffer::close()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    data_offset_ = 0;
    // Empties the get area so the next underflow reads again, and resets the offset so a reopened
    // file starts at byte 0.
    setg(data_.get(), data_.get(), data_.get());
}

PageInputStream::Buffer::int_type PageInputStream::Buffer::underflow()
{
    if (gptr() < egptr())
        return traits_type::to_int_type(*gptr());
    if (fd_ < 0)
        return traits_type::eof();
    if (!data_)
        data_.reset(new char[buffer_size]);
    // Moves past the bytes just consumed. For example, at offset 0 with 65536 bytes buffered, the
    // next read starts at 65536. After a seek that emptied the buffer, egptr equals eback and the
    // offset stays at the target.
    data_offset_ += egptr() - eback();
    ssize_t n;
    do
        n = ::pread(fd_, data_.get(), buffer_size, data_offset_);
    while (n < 0 && errno == EINTR);
    // A read error ends the page like its end would.
    setg(data_.get(), data_.get(), data_.get() + (n > 0 ? n : 0));
    return n > 0 ? traits_type::to_int_type(*gptr()) : traits_type::eof();
}

std::streamsize PageInputStream::Buffer::xsgetn(char* s, std::streamsize n)
{
    const std::streamsize buffered = egptr() - gptr();
    // The buffered path is kept unless at least buffer_size bytes are wanted beyond what is
    // buffered. With 100 bytes buffered, a read of 70000 bytes goes direct, while one of 60000
    // does not.
    if (fd_ < 0 || n - buffered < static_cast<std::streamsize>(buffer_size))
        return std::streambuf::xsgetn(s, n);
    std::copy(gptr(), egptr(), s);
    std::streamsize done = buffered;
    // The file offset just past the buffered bytes, where the direct reads continue.
    off_type at = data_offset_ + (egptr() - eback());
    while (done < n) {
        const ssize_t got = ::pread(fd_, s + done, static_cast<std::size_t>(n - done), at);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        done += got;
        at += got;
    }
    // The buffer is empty and stands where the read ended.
    data_offset_ = at;
    setg(data_.get(), data_.get(), data_.get());
    return done;
}

PageInputStream::Buffer::pos_type PageInputStream::Buffer::seekoff(off_type off, std::ios::seekdir dir,
                                                                   std::ios::openmode which)
{
    off_type base = 0;
    if (dir == std::ios::cur) {
        base = data_offset_ + (gptr() - eback());
    } else if (dir == std::ios::end) {
        struct stat st;
        if (fd_ < 0 || ::fstat(fd_, &st) != 0)
            return pos_type(off_type(-1));
        // The end is taken from the file's current size, not from the size seen at open.
        base = st.st_size;
    }
    return seekpos(pos_type(base + off), which);
}

PageInputStream::Buffer::pos_type PageInputStream::Buffer::seekpos(pos_type pos, std::ios::openmode which)
{
    const off_type target = pos;
    // A negative target, a closed file or a request without input mode fails with -1.
    if (fd_ < 0 || target < 0 || !(which & std::ios::in))
        return pos_type(off_type(-1));
    // A target within the buffered bytes, or at their end, only moves the get pointer. For
    // example, with the buffer at 65536 holding 65536 bytes, a target of 70000 puts gptr 4464
    // bytes in.
    if (target >= data_offset_ && target <= data_offset_ + (egptr() - eback())) {
        setg(eback(), eback() + (target - data_offset_), egptr());
    } else {
        // The next read starts at the target.
        data_offset_ = target;
        setg(data_.get(), data_.get(), data_.get());
    }
    return pos;
}

PageInputStream::PageInputStream()
    : std::istream(nullptr)
{
    rdbuf(&buffer_);
    // The stream stays failed until open succeeds.
    setstate(std::ios::failbit);
}

PageInputStream::~PageInputStream() = default;

void PageInputStream::open(const zstring& path)
{
    // Clears the failbit set while closed; a failed open sets it again.
    clear();
    if (!buffer_.open(path.c_str()))
        setstate(std::ios::failbit);
}

void PageInputStream::close()
{
    buffer_.close();
    setstate(std::ios::failbit);
}

bool open_source_file(const File& input, PageInputStream& stream, std::int64_t& size, zstring& message)
{
    message.clear();
    // Closed first, so a failed open leaves nothing of the previous file.
    stream.close();
    size = 0;
    if (input.name().empty() || !file_exists(input.name())) {
        message = "File Not Found.";
        return false;
    }
    stream.open(input.name());
    if (stream.fail()) {
        message = "Unable to open file for reading.";
        return false;
    }
    std::error_code ec;
    const auto bytes = std::filesystem::file_size(input.name().str(), ec);
    // A size that cannot be read counts as 0 rather than failing the open.
    size = ec ? 0 : static_cast<std::int64_t>(bytes);
    return true;
}
