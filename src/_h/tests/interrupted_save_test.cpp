// A process killed at any moment of saving leaves the book whole on disk: the
// old version or the new one, never a mix, a cut or nothing.
#include "safe_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <chrono>
#include <csignal>
#include <random>
#include <sstream>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// About 3 MB; the two versions differ in every record and in their count.
UserSafeFile version(int which)
{
    UserSafeFile book;
    const unsigned count = which == 0 ? 1000 : 1001;
    for (unsigned i = 0; i < count; ++i) {
        NameTaggedRecord record;
        record.set("TITLE", ("Version " + std::to_string(which) + " recipe " + std::to_string(i)).c_str());
        record.set("CONTENT", std::string(3000, static_cast<char>('a' + (i + which) % 26)).c_str());
        book.records().append(record);
    }
    return book;
}

std::string records_of(const SafeFile& book)
{
    std::ostringstream out;
    book.records().write(out);
    return out.str();
}

}  // namespace

TEST(InterruptedSaveTest, KilledSavesLeaveTheOldOrTheNewBook)
{
    QTemporaryDir dir;
    const zstring path = zstring(dir.path().toStdString().c_str()) + "/Big_1";
    UserSafeFile versions[2] = {version(0), version(1)};
    const std::string expected[2] = {records_of(versions[0]), records_of(versions[1])};
    File file(path);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(versions[0].Save(file));
    const auto save_us = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);

    // Each kill waits for 0, 1 or 2 finished saves of the child (it reports
    // each one through a pipe), then for a random part of about one more, so
    // the kills fall anywhere in a save however fast or loaded this machine.
    std::mt19937 random(20261213);
    std::uniform_int_distribution<int> saves_before(0, 2);
    std::uniform_int_distribution<long> delay_us(0, 2 * save_us.count() + 1000);
    int seen[2] = {0, 0};
    for (int kill_number = 0; kill_number < 50; ++kill_number) {
        int done_pipe[2];
        ASSERT_EQ(::pipe(done_pipe), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(done_pipe[0]);
            for (unsigned i = 1;; ++i) {
                File target(path);
                versions[i % 2].Save(target);
                const char done = 1;
                if (::write(done_pipe[1], &done, 1) != 1)
                    ::_exit(1);
            }
        }
        ::close(done_pipe[1]);
        bool child_saved = true;
        for (int wait = saves_before(random); wait > 0 && child_saved; --wait) {
            char done = 0;
            child_saved = ::read(done_pipe[0], &done, 1) == 1;
        }
        ::usleep(static_cast<useconds_t>(delay_us(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ::close(done_pipe[0]);
        ASSERT_TRUE(child_saved) << "kill " << kill_number << ": the child stopped saving";

        UserSafeFile loaded;
        File on_disk(path);
        ASSERT_TRUE(loaded.Load(on_disk)) << "kill " << kill_number;
        const std::string got = records_of(loaded);
        const int which = got == expected[0] ? 0 : got == expected[1] ? 1 : -1;
        ASSERT_NE(which, -1) << "kill " << kill_number << ": " << loaded.record_count() << " records";
        ++seen[which];
    }
    // Both versions were on disk at some kill.
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0);

    // Leftovers of cut saves are hidden files that never pass for a book.
    for (const QString& name : QDir(dir.path()).entryList(QDir::Files | QDir::Hidden))
        EXPECT_TRUE(name == "Big_1" || name.startsWith(".kitchenry-save-")) << name.toStdString();
}
