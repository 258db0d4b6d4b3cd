/*
 * Tests how ProgramOptions keeps its options in "_optiond.dat" in the program folder. The file is
 * rewritten when the options are saved or destroyed. In the file, a count of items comes first,
 * then each key and each value as a length followed by a space and its text: "4 5 HINTS1 16
 * COLORS1 2" is four items, HINTS=1 and COLORS=2. The tests check write order, keys kept from an
 * earlier run, damaged files and the file's permissions.
 */
#include "Common.h"
#include "program_folder.h"
#include "text_files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

TEST(ProgramOptionsTest, FirstStartWritesTheKeysInTheOrderTheyWereSet)
{
    TemporaryProgramFolder program;
    ASSERT_TRUE(program.valid());
    const std::string path = program.path() + "/_optiond.dat";
    {
        // Each block scopes ProgramOptions so that its destructor's write happens before the file
        // is read back.
        ProgramOptions options(program.zpath());
        EXPECT_EQ(options.path().str(), path);
        EXPECT_EQ(options.options().item_count(), 0u);
        options.options().set("HINTS", "1");
        options.options().set("COLORS", "2");
    }
    // Keys are written in the order they were first set. The file is written directly from a clean
    // start.
    EXPECT_EQ(read_text(path), "4 5 HINTS1 16 COLORS1 2");
    // The write leaves no other entry behind in the program folder.
    EXPECT_EQ(folder_entries(program.path()), (std::vector<std::string>{"_optiond.dat"}));
}

TEST(ProgramOptionsTest, UnknownKeysSurviveARun)
{
    TemporaryProgramFolder program;
    ASSERT_TRUE(program.valid());
    const std::string path = program.path() + "/_optiond.dat";
    // DEVCODE is not set by this run, yet it must be written back in its place ahead of HINTS and
    // COLORS.
    write_text(path, "6 7 DEVCODE4 abcd5 HINTS1 06 COLORS3 258");
    {
        ProgramOptions options(program.zpath());
        zstring value;
        // get answers with the key's position among all items, keys and values counted alike:
        // DEVCODE 0, abcd 1, HINTS 2, its value 3, COLORS 4.
        EXPECT_EQ(options.options().get("COLORS", value), 4);
        EXPECT_EQ(value.str(), "258");
        options.options().set("HINTS", "1");
        options.options().set("COLORS", "2");
        // An explicit save writes the same bytes the destructor will.
        ASSERT_TRUE(options.Save());
        EXPECT_EQ(read_text(path), "6 7 DEVCODE4 abcd5 HINTS1 16 COLORS1 2");
        // A change after the explicit save must still reach the file through the destructor.
        options.options().set("COLORS", "0");
    }
    EXPECT_EQ(read_text(path), "6 7 DEVCODE4 abcd5 HINTS1 16 COLORS1 0");
    struct stat st;
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // The file must be readable and writable by its owner only, whatever the umask.
    EXPECT_EQ(st.st_mode & 0777, 0600u) << "a developer code's hash is for its owner alone";
}

TEST(ProgramOptionsTest, DamagedFileKeepsWhatCouldBeRead)
{
    TemporaryProgramFolder program;
    ASSERT_TRUE(program.valid());
    // The count promises four items, but the text breaks off inside "COLORS". Only the complete
    // HINTS pair is kept.
    write_text(program.path() + "/_optiond.dat", "4 5 HINTS1 06 COLO");
    ProgramOptions options(program.zpath());
    zstring value;
    EXPECT_EQ(options.options().get("HINTS", value), 0);
    EXPECT_EQ(value.str(), "0");
    EXPECT_FALSE(options.options().has("COLORS"));
}

TEST(ProgramOptionsTest, AKeyCutOffFromItsValueIsDropped)
{
    // Else a key set later pairs with the lone "COLORS" and is never found.
    TemporaryProgramFolder program;
    ASSERT_TRUE(program.valid());
    const std::string path = program.path() + "/_optiond.dat";
    // The count says four items, but COLORS has no value after it.
    write_text(path, "4 5 HINTS1 06 COLORS1");
    {
        ProgramOptions options(program.zpath());
        options.options().set("DEVCODE", "abcd");
        zstring value;
        // With the lone key dropped, DEVCODE follows HINTS and its value, so its position is 2.
        EXPECT_EQ(options.options().get("DEVCODE", value), 2);
        EXPECT_EQ(value.str(), "abcd");
    }
    // The rewritten file holds only the complete pairs. The count drops from 4 to the real 4 items
    // of HINTS and DEVCODE.
    EXPECT_EQ(read_text(path), "4 5 HINTS1 07 DEVCODE4 abcd");
}
