// Writing to a raw file descriptor.
#pragma once

#include <cerrno>
#include <cstddef>

#include <unistd.h>

// Writes every byte, going on after short writes and signals; false on the
// first error.
inline bool write_all(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}
