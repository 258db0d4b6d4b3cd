#include "atomic_file.h"

#include "fd_write.h"
#include "file.h"
#include "memory_stream.h"
#include "name_tagged_record.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Neither prefix holds a "_", so the library never takes these files for
// books.
const char* const save_prefix = ".kitchenry-save-";
const char* const journal_prefix = ".kitchenry-journal-";

SaveStepHook step_hook = nullptr;

void step_done(const char* step)
{
    if (step_hook)
        step_hook(step);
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

bool lock(int fd, bool wait)
{
    int result;
    do
        result = ::flock(fd, LOCK_EX | (wait ? 0 : LOCK_NB));
    while (result != 0 && errno == EINTR);
    return result == 0;
}

// Whether the descriptor is still the file of that name: a sweep may have
// removed the name before the writer held its lock, or a journal's end may
// have come first.
bool names_this_file(int fd, const std::string& path)
{
    struct stat opened;
    struct stat named;
    return ::fstat(fd, &opened) == 0 && ::lstat(path.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
           opened.st_ino == named.st_ino;
}

// Renames are durable once the folder is.
void sync_folder(const zstring& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

std::vector<std::string> names_starting(const zstring& folder, const char* prefix)
{
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return names;
    const std::size_t length = std::strlen(prefix);
    while (const dirent* entry = ::readdir(dir))
        if (std::strncmp(entry->d_name, prefix, length) == 0)
            names.emplace_back(entry->d_name);
    ::closedir(dir);
    return names;
}

// A file of the folder's own, held locked; -1 when it is gone, not a
// regular file, or locked by a running program.
int open_unlocked(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return -1;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || !lock(fd, false) || !names_this_file(fd, path)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// 0 when a rename can put a new file at the path: nothing is there, or a
// file (a link is replaced itself, never followed). A folder, FIFO or device
// in its place stays, and would stop a group half way: then why, as an errno
// value (EEXIST for what is neither a file nor a folder).
int unreplaceable(const zstring& path)
{
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0)
        return errno == ENOENT ? 0 : errno;
    if (S_ISREG(st.st_mode) || S_ISLNK(st.st_mode))
        return 0;
    return S_ISDIR(st.st_mode) ? EISDIR : EEXIST;
}

// A name a journal may use: a bare name in the folder, never a path.
bool bare(std::string_view name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos;
}

// Puts the new files a journal names in place, in its order; a file already
// renamed by its writer is no longer there and is passed over.
void finish_journal(const zstring& folder, const std::string& path)
{
    std::string bytes;
    read_file_bytes(zstring(path), bytes);
    MemoryInputStream in(bytes.data(), bytes.size());
    NameTaggedRecord journal;
    journal.read(in);
    RecordView::Elements walk = journal.view().elements();
    std::string_view temporary;
    std::string_view target;
    while (walk.next(temporary) && walk.next(target)) {
        if (temporary.rfind(save_prefix, 0) != 0 || !bare(temporary) || !bare(target))
            continue;
        const std::string from = folder.str() + "/" + std::string(temporary);
        if (file_exists(zstring(from)))
            ::rename(from.c_str(), (folder.str() + "/" + std::string(target)).c_str());
    }
    sync_folder(folder);
}

}  // namespace

AtomicFile::AtomicFile(const zstring& path, Access access)
    : AtomicFile(path, access, Folder::clean_up)
{
}

AtomicFile::AtomicFile(const zstring& path, Access access, Folder folder)
    : path_(path)
{
    if (path.empty())
        return;
    if (folder == Folder::clean_up)
        remove_save_leftovers(folder_name(path));
    const std::string pattern = folder_name(path).str() + "/" + save_prefix + "XXXXXX";
    // A sweep may remove a new file before its writer holds the lock; then
    // the writer takes another name.
    for (int attempt = 0; attempt < 8 && fd_ < 0; ++attempt) {
        temporary_ = pattern;
        const int fd = ::mkostemp(&temporary_[0], O_CLOEXEC);
        if (fd < 0) {
            error_ = errno;
            return;
        }
        if (lock(fd, true) && names_this_file(fd, temporary_))
            fd_ = fd;
        else
            ::close(fd);
    }
    if (fd_ < 0)
        return;
    // The replacement keeps the old file's permissions, or gets the usual ones.
    struct stat old;
    mode_t mode = ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : (0666 & ~process_umask());
    if (access == Access::owner_only)
        mode = 0600;
    if (::fchmod(fd_, mode) != 0)
        fail();
}

AtomicFile::~AtomicFile()
{
    discard();
}

void AtomicFile::discard()
{
    if (fd_ < 0)
        return;
    // Removed while still locked, so the name is never someone else's.
    if (!in_place_)
        ::unlink(temporary_.c_str());
    ::close(fd_);
    fd_ = -1;
}

void AtomicFile::fail()
{
    error_ = errno;
    discard();
}

void AtomicFile::leave_for_journal()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

bool AtomicFile::write(const char* data, std::size_t size)
{
    if (fd_ >= 0 && !write_all(fd_, data, size))
        fail();
    return ok();
}

bool AtomicFile::write_at(std::uint64_t offset, const char* data, std::size_t size)
{
    while (fd_ >= 0 && size > 0) {
        const ssize_t n = ::pwrite(fd_, data, size, static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            fail();
            break;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
        offset += static_cast<std::uint64_t>(n);
    }
    return ok();
}

bool AtomicFile::finish()
{
    if (fd_ >= 0 && ::fsync(fd_) != 0)
        fail();
    return ok();
}

bool AtomicFile::put_in_place()
{
    if (fd_ < 0)
        return false;
    if (::rename(temporary_.c_str(), path_.c_str()) != 0) {
        error_ = errno;
        return false;
    }
    in_place_ = true;
    return true;
}

bool AtomicFile::commit()
{
    bool done = finish();
    if (done) {
        step_done("new file written");
        done = put_in_place();
    }
    if (done)
        step_done("renamed");
    discard();
    return done;
}

bool write_file_atomically(const zstring& path, const char* data, std::size_t size, AtomicFile::Access access)
{
    AtomicFile file(path, access);
    return file.write(data, size) && file.commit();
}

AtomicFile& AtomicFileGroup::add(const zstring& path)
{
    // One clean-up serves the folder for the whole group.
    const AtomicFile::Folder folder = files_.empty() ? AtomicFile::Folder::clean_up : AtomicFile::Folder::already_clean;
    files_.push_back(std::unique_ptr<AtomicFile>(new AtomicFile(path, AtomicFile::Access::usual, folder)));
    return *files_.back();
}

AtomicFileGroup::Result AtomicFileGroup::commit()
{
    for (const auto& file : files_) {
        error_ = unreplaceable(file->path_);
        if (error_ != 0 || !file->finish())
            return Result::kept;
        step_done("new file written");
    }
    if (files_.empty())
        return Result::replaced;
    const zstring folder = folder_name(files_.front()->path_);

    NameTaggedRecord journal;
    for (const auto& file : files_)
        journal.set(bare_name(zstring(file->temporary_)), bare_name(file->path_));
    std::string bytes;
    {
        StringOutputStream out(bytes);
        journal.write(out);
    }
    // Named after the first new file, which is this group's alone.
    const std::string& first = files_.front()->temporary_;
    const zstring journal_path =
        folder + "/" + journal_prefix + first.substr(first.size() - 6).c_str();
    AtomicFile journal_file(journal_path, AtomicFile::Access::usual, AtomicFile::Folder::already_clean);
    const bool written = journal_file.write(bytes.data(), bytes.size()) && journal_file.finish();
    if (written)
        step_done("journal written");
    if (!written || !journal_file.put_in_place()) {
        error_ = journal_file.error();
        return Result::kept;
    }
    // From here on the new files win: the journal is on disk before any of
    // them takes its place.
    sync_folder(folder);
    step_done("journal in place");

    bool all_in_place = true;
    for (const auto& file : files_) {
        const bool in_place = file->put_in_place();
        if (in_place)
            step_done("renamed");
        all_in_place = in_place && all_in_place;
    }
    if (!all_in_place) {
        // The journal and the new files stay for the next finish.
        for (const auto& file : files_)
            file->leave_for_journal();
        return Result::unfinished;
    }
    sync_folder(folder);
    // Still locked: no finish elsewhere reads a journal whose work is done.
    ::unlink(journal_path.c_str());
    step_done("journal removed");
    return Result::replaced;
}

int AtomicFileGroup::error() const
{
    if (error_ != 0)
        return error_;
    for (const auto& file : files_)
        if (file->error() != 0)
            return file->error();
    return 0;
}

void set_save_step_hook(SaveStepHook hook)
{
    step_hook = hook;
}

void finish_interrupted_saves(const zstring& folder)
{
    for (const std::string& name : names_starting(folder, journal_prefix)) {
        const std::string path = folder.str() + "/" + name;
        const int fd = open_unlocked(path);
        if (fd < 0)
            continue;
        finish_journal(folder, path);
        ::unlink(path.c_str());
        ::close(fd);
    }
}

void remove_save_leftovers(const zstring& folder)
{
    // Held while the journals are finished, so that none of these is a new
    // file a journal still needs when it is removed.
    std::vector<std::pair<int, std::string>> held;
    for (const std::string& name : names_starting(folder, save_prefix)) {
        std::string path = folder.str() + "/" + name;
        const int fd = open_unlocked(path);
        if (fd >= 0)
            held.emplace_back(fd, std::move(path));
    }
    finish_interrupted_saves(folder);
    for (const auto& [fd, path] : held) {
        if (names_this_file(fd, path))
            ::unlink(path.c_str());
        ::close(fd);
    }
}
