// kitchenry-book commands run side by side on one book, as scripts run
// them: no change is lost. A second writer waits for the first; one that
// waits too long is refused with its message and changes nothing.
#include "Common.h"
#include "marked_books.h"
#include "text_files.h"
#include "tool_run.h"
#include "write_lock.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

namespace {

// Each test gets a fresh temporary folder with a _L_ subfolder. The book lives inside it, and the
// second test takes its WriteLock on that subfolder.
class ConcurrentCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        ASSERT_TRUE(QDir(dir_.path()).mkdir("_L_"));
    }

    std::string book() const { return dir_.path().toStdString() + "/_L_/Big_1"; }

    void make_book(unsigned count)
    {
        std::vector<std::string> titles;
        for (unsigned i = 0; i < count; ++i)
            titles.push_back("Recipe " + std::to_string(i));
        save_marked_book(book(), titles);
    }

    QTemporaryDir dir_;
};

// True when each row's text from its first '/' on is exactly "/own". The delete test uses it to
// see that every remaining row still has its own mark.
bool every_mark_its_own(const std::vector<std::string>& rows)
{
    for (const std::string& row : rows)
        if (row.substr(row.find('/')) != "/own")
            return false;
    return true;
}

}  // namespace

TEST_F(ConcurrentCommandsTest, TwoDeletesAtOnceBothLandOrOneIsRefused)
{
    // Twenty thousand recipes make each delete long enough for the two runs to overlap, and three
    // trials give that overlap more chances.
    constexpr unsigned count = 20000;
    for (int trial = 0; trial < 3; ++trial) {
        make_book(count);
        QProcess first;
        QProcess second;
        first.start(KITCHENRY_BOOK_PROGRAM, {"delete", QString::fromStdString(book()), "0"});
        second.start(KITCHENRY_BOOK_PROGRAM, {"delete", QString::fromStdString(book()), "1"});
        unsigned landed = 0;
        // A run that fails must fail only with exit code 1 and the busy message, never with any
        // other error.
        for (QProcess* run : {&first, &second}) {
            ASSERT_TRUE(run->waitForFinished(60000));
            const std::string err = run->readAllStandardError().toStdString();
            if (run->exitCode() == 0) {
                ++landed;
                continue;
            }
            EXPECT_EQ(run->exitCode(), 1) << err;
            EXPECT_EQ(err, "kitchenry-book: " + book() + ": " + library_busy_message + "\n");
        }
        EXPECT_GE(landed, 1u) << "trial " << trial;
        const std::vector<std::string> rows = marked_rows(book());
        // Each delete that landed removes one recipe: 19998 rows are left when both land, 19999
        // when one is refused.
        EXPECT_EQ(rows.size(), count - landed) << "trial " << trial << ": " << landed << " deletes landed";
        EXPECT_TRUE(every_mark_its_own(rows)) << "trial " << trial;
    }
}

TEST_F(ConcurrentCommandsTest, ACommandThatCannotHaveTheLockChangesNothing)
{
    make_book(6);
    const std::string before = read_text(book());
    // This process holds the lock on the book's folder, so every command here finds it busy.
    const WriteLock other(zstring(dir_.path().toStdString() + "/_L_"));
    ASSERT_TRUE(other.held());
    for (const QStringList& command : {QStringList{"delete", QString::fromStdString(book()), "0"},
                                       QStringList{"dedup", QString::fromStdString(book())}}) {
        const ToolRun run = run_tool(command);
        expect_one_error_line(run, command.join(" ").toStdString());
        EXPECT_EQ(run.err, "kitchenry-book: " + book() + ": " + library_busy_message + "\n");
        EXPECT_EQ(read_text(book()), before);
    }
}
