// The window's settings file, kitchenry.ini: only a regular file is read
// or written. A link, FIFO, device or folder in its place, or in its lock's
// place, is left alone: the defaults are used and one line on standard
// error says why. A full disk leaves the old file whole.
#include "AppTestSupport.h"
#include "WindowSettings.h"

#include <gtest/gtest.h>

#include <QFile>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <future>
#include <thread>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// What the calls between start and stop wrote to standard error.
class CapturedStandardError {
public:
    CapturedStandardError()
    {
        std::fflush(stderr);
        saved_ = ::dup(STDERR_FILENO);
        std::FILE* file = std::tmpfile();
        capture_ = ::dup(::fileno(file));
        std::fclose(file);
        ::dup2(capture_, STDERR_FILENO);
    }
    ~CapturedStandardError() { stop(); }
    std::string stop()
    {
        if (saved_ < 0)
            return text_;
        std::fflush(stderr);
        ::dup2(saved_, STDERR_FILENO);
        ::close(saved_);
        saved_ = -1;
        char buffer[4096];
        ssize_t got;
        ::lseek(capture_, 0, SEEK_SET);
        while ((got = ::read(capture_, buffer, sizeof buffer)) > 0)
            text_.append(buffer, static_cast<std::size_t>(got));
        ::close(capture_);
        return text_;
    }

private:
    int saved_ = -1;
    int capture_ = -1;
    std::string text_;
};

// Removes whatever is at the path. A reader waiting in open() on a FIFO is
// let go first.
void clear_away(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0)
        ::close(fd);
    if (::unlink(path.c_str()) != 0)
        ::rmdir(path.c_str());
}

// Runs the call on a thread of its own: true when it ends within ten
// seconds. One that waits on an odd file is let go by clearing the file
// away, and counts as hung.
bool ends_in_time(const std::function<void()>& call, const std::string& odd_file)
{
    std::packaged_task<void()> task(call);
    std::future<void> done = task.get_future();
    std::thread thread(std::move(task));
    const bool in_time = done.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    while (!in_time && done.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready)
        clear_away(odd_file);
    thread.join();
    return in_time;
}

WindowSettings arranged()
{
    WindowSettings settings;
    settings.zoom = 3;
    settings.search.match_all = true;
    settings.book = "Soups";
    return settings;
}

mode_t type_of(const std::string& path)
{
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
}

// What may stand where a file belongs: a link to a file elsewhere or to a
// device, a FIFO, a folder; each is made at the path by `make`.
struct OddFile {
    const char* what;
    std::function<bool()> make;
    mode_t type;
};

struct OddFiles {
    OddFiles(const ProgramFolder& folder, const std::string& path)
        : outside(folder.path() + "/outside")
        , device(folder.path() + "/device")
    {
        write_text(outside, "kept");
        cases = {
            {"a link to a file elsewhere", [this, path] { return ::symlink(outside.c_str(), path.c_str()) == 0; },
             S_IFLNK},
            {"a FIFO", [path] { return ::mkfifo(path.c_str(), 0600) == 0; }, S_IFIFO},
            {"a folder", [path] { return ::mkdir(path.c_str(), 0700) == 0; }, S_IFDIR},
        };
        // Only where this process may make a device node.
        if (::mknod(device.c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0)
            cases.push_back({"a link to a device", [this, path] { return ::symlink(device.c_str(), path.c_str()) == 0; },
                             S_IFLNK});
    }
    // What the links lead to is as it was.
    void expect_targets_kept() const
    {
        EXPECT_EQ(read_text(outside), "kept");
        if (cases.size() > 3) {
            EXPECT_EQ(type_of(device), mode_t(S_IFCHR));
        }
    }

    std::string outside;
    std::string device;
    std::vector<OddFile> cases;
};

int line_count(const std::string& text)
{
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

}  // namespace

TEST(SettingsFileTest, AnythingButAFileInItsPlaceIsLeftAloneAndTheDefaultsAreUsed)
{
    ProgramFolder folder;
    const std::string ini = folder.settings_path();
    const OddFiles odd(folder, ini);
    const QString path = QString::fromStdString(ini);
    for (const OddFile& c : odd.cases) {
        clear_away(ini);
        ASSERT_TRUE(c.make()) << c.what;
        WindowSettings loaded = arranged();
        CapturedStandardError loading;
        ASSERT_TRUE(ends_in_time([&] { loaded = LoadWindowSettings(path); }, ini)) << c.what << ": reading hung";
        EXPECT_EQ(line_count(loading.stop()), 1) << c.what << ": " << loading.stop();
        EXPECT_EQ(loaded.zoom, 0) << c.what;
        EXPECT_TRUE(loaded.book.empty()) << c.what;

        CapturedStandardError saving;
        bool saved = true;
        ASSERT_TRUE(ends_in_time([&] { saved = SaveWindowSettings(path, arranged()); }, ini)) << c.what << ": writing hung";
        EXPECT_FALSE(saved) << c.what;
        EXPECT_EQ(line_count(saving.stop()), 1) << c.what << ": " << saving.stop();
        EXPECT_EQ(type_of(ini), c.type) << c.what;
    }
    odd.expect_targets_kept();
}

TEST(SettingsFileTest, AnythingInItsLocksPlaceIsLeftAlone)
{
    ProgramFolder folder;
    const std::string lock = folder.settings_path() + ".lock";
    const OddFiles odd(folder, lock);
    const QString path = QString::fromStdString(folder.settings_path());
    for (const OddFile& c : odd.cases) {
        clear_away(lock);
        ASSERT_TRUE(c.make()) << c.what;
        bool saved = false;
        ASSERT_TRUE(ends_in_time([&] { saved = SaveWindowSettings(path, arranged()); }, lock)) << c.what << ": writing hung";
        WindowSettings loaded;
        ASSERT_TRUE(ends_in_time([&] { loaded = LoadWindowSettings(path); }, lock)) << c.what << ": reading hung";
        EXPECT_EQ(type_of(lock), c.type) << c.what;
        EXPECT_TRUE(saved) << c.what;
        EXPECT_EQ(loaded.zoom, 3) << c.what;
    }
    odd.expect_targets_kept();
}

TEST(SettingsFileTest, AFullDiskLeavesTheOldFileWhole)
{
    ProgramFolder folder;
    const std::string disk = folder.path() + "/disk";
    ASSERT_EQ(::mkdir(disk.c_str(), 0700), 0);
    if (::mount("tmpfs", disk.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=1m") != 0)
        GTEST_SKIP() << "no tmpfs can be mounted here";
    const QString path = QString::fromStdString(disk + "/kitchenry.ini");
    ASSERT_TRUE(SaveWindowSettings(path, arranged()));
    const std::string old_bytes = read_text(path.toStdString());
    ASSERT_FALSE(old_bytes.empty());

    // The disk is filled up to 8 KB, and the new settings are larger.
    struct statvfs space;
    ASSERT_EQ(::statvfs(disk.c_str(), &space), 0);
    const std::size_t free_bytes = static_cast<std::size_t>(space.f_bavail) * space.f_frsize;
    write_text(disk + "/filler", std::string(free_bytes - 8192, 'f'));
    WindowSettings larger = arranged();
    larger.book = zstring(std::string(16384, 'g'));
    EXPECT_FALSE(SaveWindowSettings(path, larger));
    EXPECT_EQ(read_text(path.toStdString()), old_bytes);
    EXPECT_EQ(LoadWindowSettings(path).zoom, 3);
    ::umount2(disk.c_str(), MNT_DETACH);
}
