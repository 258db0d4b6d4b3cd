#include "write_lock.h"

#include <cerrno>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

const char* const library_busy_message = "Another program is changing the library; nothing was changed.";

namespace {

// No "_" in the name, so the library never takes the file for a book.
const char* const lock_name = "/.kitchenry-lock";
constexpr std::chrono::milliseconds retry_every{20};
const char* const unusable_message = "Unable to lock the library for a change; nothing was changed.";

// The lock file, opened; -1 when it cannot be made or something else is in
// its place. A FIFO or device is never opened, a link never followed.
int open_lock_file(const zstring& path)
{
    struct stat st;
    if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        return -1;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0)
        return -1;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

WriteLock::WriteLock(const zstring& folder, std::chrono::milliseconds patience)
{
    const int fd = folder.empty() ? -1 : open_lock_file(folder + lock_name);
    if (fd < 0) {
        message_ = unusable_message;
        return;
    }
    const auto give_up = std::chrono::steady_clock::now() + patience;
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR) {
            ::close(fd);
            message_ = unusable_message;
            return;
        }
        if (std::chrono::steady_clock::now() >= give_up) {
            ::close(fd);
            message_ = library_busy_message;
            return;
        }
        std::this_thread::sleep_for(retry_every);
    }
    fd_ = fd;
}

WriteLock::~WriteLock()
{
    // Closing lets go of the lock; the file stays for the next writer.
    if (fd_ >= 0)
        ::close(fd_);
}
