#include "file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

zstring& program_directory_override()
{
    static zstring directory;
    return directory;
}

zstring executable_path()
{
    std::vector<char> buffer(4096);
    const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (n <= 0)
        return zstring();
    return zstring(buffer.data(), static_cast<std::size_t>(n));
}

zstring current_directory()
{
    std::error_code ec;
    const fs::path cwd = fs::current_path(ec);
    return ec ? zstring() : zstring(cwd.string());
}

bool write_all(int fd, const char* data, std::size_t size)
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

// Read without umask(), which would briefly change it under other threads.
mode_t process_umask()
{
    static const mode_t mask = [] {
        std::FILE* status = std::fopen("/proc/self/status", "r");
        unsigned value = 022;
        char line[256];
        while (status && std::fgets(line, sizeof line, status))
            if (std::sscanf(line, "Umask: %o", &value) == 1)
                break;
        if (status)
            std::fclose(status);
        return static_cast<mode_t>(value);
    }();
    return mask;
}

}  // namespace

bool qualify(zstring& name)
{
    name.replace("\\", "/");
    if (name.find_last(path_separator) == zstring::npos)
        name = current_directory() + "/" + name;
    return valid_file_name(name, true);
}

bool valid_file_name(const zstring& path, bool drive_allowed)
{
    if (path.empty())
        return false;
    if (std::strpbrk(path.c_str(), "*?\"<>|"))
        return false;
    const unsigned colon = path.find(":");
    if (colon == zstring::npos)
        return true;
    if (!drive_allowed || colon != 1)
        return false;
    return valid_file_name(path.substr(2, zstring::npos), false);
}

bool file_exists(const zstring& path)
{
    struct stat st;
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool read_file_bytes(const zstring& path, std::string& bytes)
{
    bytes.clear();
    // Not blocking: a FIFO must not wait for a writer before it is refused.
    const int fd = path.empty() ? -1 : ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    struct stat st;
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (ok)
        bytes.reserve(static_cast<std::size_t>(st.st_size));
    // Read to the end, whatever the size said: the file may change meanwhile.
    char buffer[1 << 16];
    while (ok) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    if (!ok)
        bytes.clear();
    return ok;
}

int copy_file(const zstring& source, const zstring& destination)
{
    if (!file_exists(source) || file_exists(destination))
        return -1;
    const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return -1;
    // O_EXCL: an existing file is never overwritten, even one that appeared
    // after the test above.
    const int out = ::open(destination.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (out < 0) {
        ::close(in);
        return -1;
    }
    std::vector<char> buffer(1 << 16);
    bool ok = true;
    for (;;) {
        const ssize_t n = ::read(in, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            ok = false;
            break;
        }
        if (n == 0)
            break;
        if (!write_all(out, buffer.data(), static_cast<std::size_t>(n))) {
            ok = false;
            break;
        }
    }
    ::close(in);
    if (::close(out) != 0)
        ok = false;
    if (!ok) {
        ::unlink(destination.c_str());
        return -1;
    }
    return 1;
}

void delete_file(const zstring& path)
{
    if (!path.empty())
        ::unlink(path.c_str());
}

zstring bare_name(const zstring& path)
{
    const unsigned slash = path.find_last(path_separator);
    return slash == zstring::npos ? path : path.substr(slash + 1, zstring::npos);
}

zstring program_directory()
{
    if (!program_directory_override().empty())
        return program_directory_override();
    const zstring exe = executable_path();
    const unsigned slash = exe.find_last(path_separator);
    return slash == zstring::npos ? current_directory() : exe.substr(0, slash);
}

void set_program_directory(const zstring& directory)
{
    program_directory_override() = directory;
}

zstring program_file_name()
{
    const zstring exe = executable_path();
    return exe.empty() ? zstring("kitchenry") : bare_name(exe);
}

zstring program_path(const zstring& name)
{
    return program_directory() + "/" + name;
}

zstring program_path(const zstring& sub, const zstring& name)
{
    return program_directory() + "/" + sub + "/" + name;
}

zstring temporary_directory()
{
    std::error_code ec;
    fs::path base = fs::temp_directory_path(ec);
    if (ec || base.empty())
        base = "/tmp";
    zstring directory = zstring(base.string()) + "/" + program_file_name() + ".tmp";
    if (::mkdir(directory.c_str(), 0700) != 0 && errno != EEXIST)
        return zstring();
    // Someone else's directory, or a link to one, would let them read or
    // swap our files.
    struct stat st;
    if (::lstat(directory.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
        return zstring();
    return directory;
}

zstring temporary_path(const zstring& name)
{
    const zstring directory = temporary_directory();
    return directory.empty() ? zstring() : directory + "/" + name;
}

zstring temporary_file_name()
{
    const zstring directory = temporary_directory();
    if (directory.empty())
        return zstring();
    std::string pattern = directory.str() + "/XXXXXX";
    const int fd = ::mkstemp(&pattern[0]);
    if (fd < 0)
        return zstring();
    ::close(fd);
    return zstring(pattern);
}

File::File()
    : name_("default.file")
{
    qualify(name_);
}

File::File(const zstring& name)
    : File()
{
    set_name(name);
}

File::File(const File& other)
    : name_(other.name_)
{
}

File& File::operator=(const File& other)
{
    if (this != &other) {
        close();
        name_ = other.name_;
    }
    return *this;
}

File::~File()
{
    close();
    if (delete_on_destroy_)
        delete_file(name_);
}

bool File::set_name(const zstring& name)
{
    zstring candidate(name);
    if (!qualify(candidate))
        return false;
    close();
    name_ = candidate;
    return true;
}

std::fstream& File::open(std::ios::openmode mode)
{
    close();
    stream_ = std::make_unique<std::fstream>(name_.str(), mode | std::ios::binary);
    return *stream_;
}

void File::close()
{
    stream_.reset();
}

bool Directory::set_path(const zstring& path)
{
    if (!valid_file_name(path, true))
        return false;
    path_ = path;
    return true;
}

bool Directory::set_to_current()
{
    const zstring cwd = current_directory();
    if (cwd.empty())
        return false;
    path_ = cwd;
    return true;
}

bool Directory::make_current() const
{
    return !path_.empty() && ::chdir(path_.c_str()) == 0;
}

bool Directory::exists() const
{
    std::error_code ec;
    return !path_.empty() && fs::is_directory(path_.str(), ec);
}

bool Directory::create() const
{
    if (path_.empty() || exists())
        return false;
    std::error_code ec;
    return fs::create_directories(path_.str(), ec) && !ec;
}

void Directory::list_files(Array<File>& out) const
{
    out.clear();
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(path_.str(), ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code type_ec;
        if (it->is_regular_file(type_ec))
            names.push_back(it->path().filename().string());
    }
    std::sort(names.begin(), names.end());
    out.reserve(static_cast<unsigned>(names.size()));
    for (const std::string& name : names) {
        File& file = out[out.count()];
        file.set_name(path_ + "/" + zstring(name));
    }
}

AtomicFile::AtomicFile(const zstring& path)
    : path_(path)
{
    if (path.empty())
        return;
    const unsigned slash = path.find_last(path_separator);
    const zstring directory = slash == zstring::npos ? zstring(".") : path.substr(0, slash);
    // No "_" in the name, so a leftover from a crash is never taken for a book.
    temporary_ = directory.str() + "/.kitchenry-save-XXXXXX";
    fd_ = ::mkstemp(&temporary_[0]);
    if (fd_ < 0)
        return;
    // The replacement keeps the old file's permissions, or gets the usual ones.
    struct stat old;
    const mode_t mode = ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : (0666 & ~process_umask());
    if (::fchmod(fd_, mode) != 0)
        discard();
}

AtomicFile::~AtomicFile()
{
    discard();
}

void AtomicFile::discard()
{
    if (fd_ < 0)
        return;
    ::close(fd_);
    ::unlink(temporary_.c_str());
    fd_ = -1;
}

bool AtomicFile::write(const char* data, std::size_t size)
{
    if (fd_ >= 0 && !write_all(fd_, data, size))
        discard();
    return ok();
}

bool AtomicFile::write_at(std::uint64_t offset, const char* data, std::size_t size)
{
    while (fd_ >= 0 && size > 0) {
        const ssize_t n = ::pwrite(fd_, data, size, static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            discard();
            break;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
        offset += static_cast<std::uint64_t>(n);
    }
    return ok();
}

bool AtomicFile::commit()
{
    if (fd_ < 0)
        return false;
    if (::fsync(fd_) != 0) {
        discard();
        return false;
    }
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 || ::rename(temporary_.c_str(), path_.c_str()) != 0) {
        ::unlink(temporary_.c_str());
        return false;
    }
    return true;
}

bool write_file_atomically(const zstring& path, const char* data, std::size_t size)
{
    AtomicFile file(path);
    return file.write(data, size) && file.commit();
}
