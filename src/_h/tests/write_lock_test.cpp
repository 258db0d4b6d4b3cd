// One writer at a time per folder: a second one waits a bounded time and is
// told why; a dead holder's lock is free; an odd file in the lock's place is
// left alone.
#include "write_lock.h"
#include "text_files.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <csignal>
#include <functional>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A short wait keeps the tests that are meant to time out quick.
constexpr std::chrono::milliseconds short_patience{50};

class WriteLockTest : public ::testing::Test {
protected:
    zstring folder() const { return zstring(dir_.path().toStdString()); }
    // The lock is the file .kitchenry-lock inside the folder being changed.
    std::string lock_path() const { return dir_.path().toStdString() + "/.kitchenry-lock"; }

    QTemporaryDir dir_;
};

}  // namespace

TEST_F(WriteLockTest, ASecondWriterWaitsThenGivesUpAndGetsTheLockOnceFree)
{
    {
        WriteLock first(folder());
        ASSERT_TRUE(first.held()) << first.message().str();
        const auto start = std::chrono::steady_clock::now();
        // The second lock waits out its patience before it gives up, as the elapsed time checked
        // below confirms.
        WriteLock second(folder(), short_patience);
        EXPECT_FALSE(second.held());
        EXPECT_GE(std::chrono::steady_clock::now() - start, short_patience);
        EXPECT_EQ(second.message().str(), "Another program is changing the library; nothing was changed.");
    }
    // The first lock went out of scope at the closing brace, so this third attempt finds the
    // folder free.
    WriteLock third(folder(), short_patience);
    EXPECT_TRUE(third.held());
}

TEST_F(WriteLockTest, AKilledHoldersLockIsFree)
{
    int held[2];
    ASSERT_EQ(::pipe(held), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child reports through the pipe whether it got the lock, then sleeps in pause until
        // it is killed.
        WriteLock lock(folder());
        const char told = lock.held() ? 1 : 0;
        if (::write(held[1], &told, 1) != 1)
            ::_exit(1);
        ::pause();
        ::_exit(0);
    }
    char told = 0;
    ASSERT_EQ(::read(held[0], &told, 1), 1);
    ASSERT_EQ(told, 1);
    EXPECT_FALSE(WriteLock(folder(), short_patience).held());
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Once the holder is killed and reaped, a new lock succeeds without the test removing any
    // file.
    EXPECT_TRUE(WriteLock(folder(), short_patience).held());
    ::close(held[0]);
    ::close(held[1]);
}

TEST_F(WriteLockTest, AnythingButAFileInTheLocksPlaceIsLeftAlone)
{
    const std::string outside = dir_.path().toStdString() + "/outside";
    const struct {
        const char* what;
        std::function<bool()> make;
        mode_t type;
    } cases[] = {
        {"a FIFO", [this] { return ::mkfifo(lock_path().c_str(), 0600) == 0; }, S_IFIFO},
        {"a folder", [this] { return ::mkdir(lock_path().c_str(), 0700) == 0; }, S_IFDIR},
        {"a link", [&] { write_text(outside, "kept"); return ::symlink(outside.c_str(), lock_path().c_str()) == 0; },
         S_IFLNK},
    };
    for (const auto& c : cases) {
        ::rmdir(lock_path().c_str());
        ::unlink(lock_path().c_str());
        ASSERT_TRUE(c.make()) << c.what;
        const WriteLock lock(folder(), short_patience);
        EXPECT_FALSE(lock.held()) << c.what;
        EXPECT_EQ(lock.message().str(), "Unable to lock the library for a change; nothing was changed.") << c.what;
        struct stat st;
        // lstat looks at the entry itself, so a link is checked as a link and not as its target.
        ASSERT_EQ(::lstat(lock_path().c_str(), &st), 0) << c.what;
        EXPECT_EQ(st.st_mode & S_IFMT, c.type) << c.what;
    }
    // The link's target still holds its text, so the lock neither followed the link nor wrote
    // through it.
    EXPECT_EQ(read_text(outside), "kept");
}
