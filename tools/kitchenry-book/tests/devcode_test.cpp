// kitchenry-book devcode, run as a process with the code on its standard input.
#include "Common.h"
#include "DeveloperCode.h"
#include "text_files.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

#include <fstream>
#include <iterator>
#include <string>

#include <sys/stat.h>

namespace {

// Starts devcode on the folder, writes the input, and closes stdin so the tool sees end of input.
// Returns the exit code, or -1 when the process did not exit normally.
int run_devcode(const QString& folder, const QByteArray& input, std::string* err = nullptr)
{
    QProcess process;
    process.start(KITCHENRY_BOOK_PROGRAM, {"devcode", folder});
    process.write(input);
    process.closeWriteChannel();
    process.waitForFinished(60000);
    if (err)
        *err = process.readAllStandardError().toStdString();
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

// Reads the value stored under developer_code_key in the folder's options.
zstring stored_hash(const QTemporaryDir& dir)
{
    ProgramOptions options{zstring(dir.path().toStdString())};
    zstring hash;
    options.options().get(developer_code_key, hash);
    return hash;
}

TEST(DevcodeTool, StoresOnlyASaltedHashAndKeepsOtherKeys)
{
    QTemporaryDir dir;
    {
        // The block ends this options object before the tool runs.
        ProgramOptions options{zstring(dir.path().toStdString())};
        options.options().set("HINTS", "0");
        options.options().set("COLORS", "1");
    }
    // The code is given twice, one per line, and the two lines must match.
    ASSERT_EQ(run_devcode(dir.path(), "pan cake\npan cake\n"), 0);
    const std::string file = read_text(dir.path().toStdString() + "/_optiond.dat");
    EXPECT_EQ(file.find("pan cake"), std::string::npos);
    // The file starts with the two keys set earlier, in their order, followed by the
    // developer-code key.
    EXPECT_EQ(file.rfind("6 5 HINTS1 06 COLORS1 17 DEVCODE", 0), 0u) << file;
    EXPECT_TRUE(CodeMatchesHash("pan cake", stored_hash(dir)));

    // Windows line ends from a piped file count as line ends.
    ASSERT_EQ(run_devcode(dir.path(), "waffle\r\nwaffle\r\n"), 0);
    EXPECT_TRUE(CodeMatchesHash("waffle", stored_hash(dir)));
    NameTaggedRecord options;
    options.set(developer_code_key, stored_hash(dir));
    EXPECT_TRUE(CheckDeveloperCode(options, "waffle"));
    // The stored hash accepts only the latest code.
    EXPECT_FALSE(CheckDeveloperCode(options, "pan cake"));
}

TEST(DevcodeTool, TheNewCodeWorksAndTheDefaultNoLongerDoesWhateverTheFileHeld)
{
    // The last key lost its value: without repair the new hash would pair
    // with it, where no lookup reads it.
    QTemporaryDir dir;
    const std::string path = dir.path().toStdString() + "/_optiond.dat";
    std::ofstream(path, std::ios::binary) << "4 5 HINTS1 06 COLORS1";
    ASSERT_EQ(run_devcode(dir.path(), "tart\ntart\n"), 0);
    {
        const ProgramOptions options{zstring(dir.path().toStdString())};
        EXPECT_TRUE(CheckDeveloperCode(options.options(), "tart"));
        EXPECT_FALSE(CheckDeveloperCode(options.options(), "maJ51413"));
        zstring hints;
        options.options().get("HINTS", hints);
        EXPECT_EQ(hints.str(), "0");
    }
    struct stat st;
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // The rewritten options file is readable and writable by its owner only.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(DevcodeTool, RefusesMismatchEmptyMissingInputAndNoFolder)
{
    QTemporaryDir dir;
    // Two different codes, two empty lines, no input, and a single line are each refused with exit
    // 1, and no options file is created.
    const QByteArray refused[] = {"one\ntwo\n", "\n\n", "", "only once\n"};
    for (const QByteArray& input : refused) {
        std::string err;
        EXPECT_EQ(run_devcode(dir.path(), input, &err), 1) << input.toStdString();
        EXPECT_NE(err.find("kitchenry-book devcode: "), std::string::npos) << err;
        EXPECT_FALSE(QFile::exists(dir.path() + "/_optiond.dat")) << input.toStdString();
    }
    // A folder that does not exist is refused as well.
    EXPECT_EQ(run_devcode(dir.path() + "/missing", "a\na\n"), 1);
}

}  // namespace
