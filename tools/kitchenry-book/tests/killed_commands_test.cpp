// kitchenry-book dedup killed at random moments, a smoke run of the real
// program: after each kill the book and its marks load as the old pair or as
// the new one, and the library holds no empty or half book. Which of the two
// a kill leaves is left to chance; every step of every save is stopped in
// turn, exactly, by the save steps test.
#include "Common.h"
#include "marked_books.h"
#include "tool_run.h"
#include "text_files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include <random>

#include <unistd.h>

namespace {

constexpr int kills = 20;
// About 2 MB, so that a save takes a while.
constexpr unsigned record_count = 400;
constexpr std::size_t padding = 5000;

class KilledCommandsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    QString library() const { return dir_.path() + "/_L_"; }
    std::string book() const { return library().toStdString() + "/Big_1"; }

    // The library with nothing but the old book, whose marks are its own.
    void make_old_library()
    {
        QDir(library()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(library()));
        std::vector<std::string> titles;
        for (unsigned i = 0; i < record_count; ++i)
            titles.push_back("Recipe " + std::to_string(i % 300));
        save_marked_book(book(), titles, padding);
    }

    struct Version {
        std::string bytes;
        std::vector<std::string> rows;
    };
    Version version_on_disk() const { return {read_text(book()), marked_rows(book())}; }

    // Runs the command to its end once, for the new version and the time a
    // run takes, then kills it again and again at random moments.
    void kill_at_random(const QStringList& arguments)
    {
        make_old_library();
        const Version old_version = version_on_disk();
        QElapsedTimer timer;
        timer.start();
        const ToolRun whole = run_tool(arguments);
        const qint64 run_us = timer.nsecsElapsed() / 1000;
        ASSERT_EQ(whole.exit_code, 0) << whole.err;
        const Version new_version = version_on_disk();
        ASSERT_NE(old_version.rows, new_version.rows);

        std::mt19937 random(20261213);
        std::uniform_int_distribution<qint64> delay_us(0, 2 * run_us);
        for (int kill = 0; kill < kills; ++kill) {
            make_old_library();
            QProcess process;
            process.start(KITCHENRY_BOOK_PROGRAM, arguments);
            ASSERT_TRUE(process.waitForStarted());
            ::usleep(static_cast<useconds_t>(delay_us(random)));
            process.kill();
            process.waitForFinished();

            // The book file itself is always one whole version ...
            const std::string bytes = read_text(book());
            ASSERT_TRUE(bytes == old_version.bytes || bytes == new_version.bytes)
                << "kill " << kill << ": a book of " << bytes.size() << " bytes";
            Array<BookDatabase> books;
            Directory folder;
            ASSERT_TRUE(folder.set_path(zstring(library().toStdString())));
            DefaultFolderLibrary::ListBooksIn(folder, books);
            ASSERT_EQ(books.count(), 1u) << "kill " << kill;
            // ... and once loaded, its marks are that version's too.
            const std::vector<std::string> rows = marked_rows(book());
            ASSERT_TRUE(rows == old_version.rows || rows == new_version.rows)
                << "kill " << kill << ": the book and its marks do not belong together";
        }

        // The next run cleans up what the kills left.
        make_old_library();
        ASSERT_EQ(run_tool(arguments).exit_code, 0);
        EXPECT_EQ(QDir(library()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                  QStringList({".kitchenry-lock", "Big_1", "Big_1.best", "Big_1.meta"}));
    }

    QTemporaryDir dir_;
};

}  // namespace

TEST_F(KilledCommandsTest, DedupKilledAnywhereLeavesTheOldOrTheNewPair)
{
    kill_at_random({"dedup", QString::fromStdString(book())});
}
