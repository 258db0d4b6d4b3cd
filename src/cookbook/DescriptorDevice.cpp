/*
 * Presents a file descriptor as an unbuffered, random-access QIODevice. Reads and writes go
 * through pread and pwrite at the device's own position and are retried when a signal interrupts
 * them. The errno of the first failure is kept in error_ for the caller to report.
 */
#include "DescriptorDevice.h"

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

DescriptorDevice::DescriptorDevice(int descriptor)
    : descriptor_(descriptor)
{
    open(QIODevice::ReadWrite | QIODevice::Unbuffered);
}

void DescriptorDevice::keep_error() const
{
    // Only the first failure is recorded; a later one never overwrites it, and an errno of 0 is
    // recorded as EIO so that a failure never reads as none.
    if (error_ == 0)
        error_ = errno != 0 ? errno : EIO;
}

qint64 DescriptorDevice::size() const
{
    struct stat status;
    if (::fstat(descriptor_, &status) != 0) {
        keep_error();
        return 0;
    }
    return status.st_size;
}

qint64 DescriptorDevice::readData(char* data, qint64 length)
{
    for (;;) {
        // pread and pwrite leave the descriptor's own offset alone; QIODevice advances pos()
        // itself. A return of 0 means end of file.
        const ssize_t n = ::pread(descriptor_, data, static_cast<std::size_t>(length), pos());
        if (n >= 0)
            return n;
        if (errno != EINTR) {
            keep_error();
            return -1;
        }
    }
}

qint64 DescriptorDevice::writeData(const char* data, qint64 length)
{
    qint64 written = 0;
    while (written < length) {
        const ssize_t n = ::pwrite(descriptor_, data + written, static_cast<std::size_t>(length - written),
                                   pos() + written);
        if (n < 0 && errno == EINTR)
            continue;
        // A write that makes no progress counts as a failure, so the loop cannot spin; short
        // writes are continued from where they stopped.
        if (n <= 0) {
            keep_error();
            return -1;
        }
        written += n;
    }
    return written;
}
