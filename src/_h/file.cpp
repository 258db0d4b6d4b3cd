/*
 * Wraps the system calls for paths, files and folders behind zstring names, turning each failure
 * into an empty string, false or -1 instead of an exception. File names go through qualify(),
 * which both set_name and the default File constructor use. Reads and copies use POSIX descriptors
 * directly. The program's place and the temporary places are rebuilt on every call from
 * /proc/self/exe, the environment and the filesystem, with nothing cached between calls.
 */
#include "file.h"

#include "fd_write.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

zstring executable_path()
{
    std::vector<char> buffer(4096);
    // readlink gives a length and writes no terminating zero, so the name is built from exactly n
    // bytes; a failure or an empty result gives an empty name.
    const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (n <= 0)
        return zstring();
    return zstring(buffer.data(), static_cast<std::size_t>(n));
}

zstring current_directory()
{
    std::error_code ec;
    const fs::path cwd = fs::current_path(ec);
    // An error gives an empty string instead of throwing.
    return ec ? zstring() : zstring(cwd.string());
}

}  // namespace

bool qualify(zstring& name)
{
    name.replace("\\", "/");
    // Only a name with no separator at all is put in the current directory: "menu.txt" becomes
    // "<cwd>/menu.txt", while "sub/menu.txt" stays relative.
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
    // A colon passes only as a drive letter's, at index 1 of a drive-allowed path; the rest from
    // index 2 is then checked with no drive allowed, so "C:/a" passes and "C:/a:b" or "ab:c" does
    // not.
    if (!drive_allowed || colon != 1)
        return false;
    return valid_file_name(path.substr(2, zstring::npos), false);
}

bool file_exists(const zstring& path)
{
    struct stat st;
    return !path.empty() && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

FileIdentity file_identity(const zstring& path)
{
    FileIdentity identity;
    struct stat st;
    if (path.empty() || ::stat(path.c_str(), &st) != 0)
        return identity;
    identity.device = st.st_dev;
    identity.inode = st.st_ino;
    identity.size = st.st_size;
    identity.seconds = st.st_mtim.tv_sec;
    identity.nanoseconds = st.st_mtim.tv_nsec;
    return identity;
}

bool name_taken(const zstring& path)
{
    struct stat st;
    return !path.empty() && ::lstat(path.c_str(), &st) == 0;
}

bool read_file_bytes(const zstring& path, std::string& bytes)
{
    bytes.clear();
    // Not blocking: a FIFO must not wait for a writer before it is refused.
    const int fd = path.empty() ? -1 : ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return false;
    struct stat st;
    // fstat on the open descriptor checks the very file that will be read, not what the name
    // points to later.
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
            // End of file (0) is success; any other error ends the loop, and the bytes read so far
            // are dropped below.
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
        // write_all already retries short writes, so a false here is a real error such as a full
        // disk.
        if (!write_all(out, buffer.data(), static_cast<std::size_t>(n))) {
            ok = false;
            break;
        }
    }
    ::close(in);
    // close can report a write error that surfaced late, so its failure counts like a failed
    // write.
    if (::close(out) != 0)
        ok = false;
    // The destination was created by this call, so it is removed to leave no partial copy behind.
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
    // Example: "/a/b.txt" gives "b.txt"; "b.txt" with no separator is returned whole.
    return slash == zstring::npos ? path : path.substr(slash + 1, zstring::npos);
}

zstring folder_name(const zstring& path)
{
    const unsigned slash = path.find_last(path_separator);
    // Example: "/a/b.txt" gives "/a"; a name with no separator gives ".".
    return slash == zstring::npos ? zstring(".") : path.substr(0, slash);
}

zstring program_directory()
{
    const zstring exe = executable_path();
    const unsigned slash = exe.find_last(path_separator);
    // With no separator in the executable path, including when it could not be read, the current
    // directory is used instead.
    return slash == zstring::npos ? current_directory() : exe.substr(0, slash);
}

zstring program_file_name()
{
    const zstring exe = executable_path();
    // An unreadable executable path falls back to a fixed name, so the temporary places still get
    // a name.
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

zstring temporary_directory_place()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // XDG_RUNTIME_DIR is already per user, so the name there carries no user id.
    if (runtime && *runtime)
        return zstring(runtime) + "/" + program_file_name() + ".tmp";
    std::error_code ec;
    fs::path base = fs::temp_directory_path(ec);
    if (ec || base.empty())
        base = "/tmp";
    // The user id in the name: another user's folder of the same name would
    // otherwise stop every print of ours.
    return zstring(base.string()) + "/" + program_file_name() + "-" + std::to_string(::geteuid()).c_str() + ".tmp";
}

zstring temporary_directory()
{
    const zstring directory = temporary_directory_place();
    // EEXIST is accepted so an existing folder is reused, but only if it passes the checks below.
    if (::mkdir(directory.c_str(), 0700) != 0 && errno != EEXIST)
        return zstring();
    // Someone else's folder, a link, or one others may enter would let them
    // read or swap our files.
    struct stat st;
    // lstat rather than stat, so a link in the folder's place is refused and not followed; 077
    // selects every group and other permission bit.
    if (::lstat(directory.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() ||
        (st.st_mode & 077) != 0)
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
    // mkostemp replaces the XXXXXX in place with a unique suffix and creates the file exclusively
    // with owner-only access; the descriptor is closed at once and the empty file stays for the
    // caller.
    const int fd = ::mkostemp(&pattern[0], O_CLOEXEC);
    if (fd < 0)
        return zstring();
    ::close(fd);
    return zstring(pattern);
}

File::File()
    : name_("default.file")
{
    // The result is not checked: this fixed name has no refused byte and no colon.
    qualify(name_);
}

File::File(const zstring& name)
    : File()
{
    // Delegating first means an invalid name leaves the qualified default name in place.
    set_name(name);
}

File::File(const File& other)
    : name_(other.name_)
{
}

File& File::operator=(const File& other)
{
    if (this != &other) {
        // The old stream belongs to the old name, so it is closed; delete_on_destroy_ keeps its
        // own value and is not taken from other.
        close();
        name_ = other.name_;
    }
    return *this;
}

File::~File()
{
    // The stream is closed before the delete so nothing still holds the file open when it is
    // unlinked.
    close();
    if (delete_on_destroy_)
        delete_file(name_);
}

bool File::set_name(const zstring& name)
{
    // The rule is applied to a copy so a refused name leaves name_ untouched; the old stream is
    // closed only once the new name is accepted.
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
    // Binary mode is always added. The stream is returned even when it failed to open, which the
    // caller sees in its state.
    stream_ = std::make_unique<std::fstream>(name_.str(), mode | std::ios::binary);
    return *stream_;
}

void File::close()
{
    stream_.reset();
}

bool Directory::set_path(const zstring& path)
{
    // Only validity is checked: unlike File names, the path is not qualified, so a relative path
    // stays relative.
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
    // An existing folder gives false, so true means this call made it.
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
    // Iteration stops at the first error, keeping the names gathered so far; a failed type check
    // leaves out only that entry.
    for (fs::directory_iterator it(path_.str(), ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code type_ec;
        std::string name = it->path().filename().string();
        if (it->is_regular_file(type_ec) && name.find('\\') == std::string::npos)
            names.push_back(std::move(name));
    }
    // Sorted as std::string, so the order is by byte value: "B" comes before "a".
    std::sort(names.begin(), names.end());
    out.reserve(static_cast<unsigned>(names.size()));
    for (const std::string& name : names) {
        File& file = out[out.count()];
        // set_name applies the naming rule to the joined path, just as for any other File.
        file.set_name(path_ + "/" + zstring(name));
    }
}
