/*
 * Tests the path and file helpers. Paths are qualified and checked, and program and temporary
 * places are built. Files are copied, deleted and listed, Directory creates and lists folders, and
 * File names are set. write_file_atomically either replaces a file whole or leaves it unchanged.
 * Each file test works inside its own QTemporaryDir. ScopedEnvironment sets an environment
 * variable for the length of a scope, so temporary_directory can be checked for each place it may
 * choose.
 */
#include "file.h"
#include "scoped_environment.h"
#include "text_files.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QtGlobal>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

TEST(PathTest, NamingAndValidityRules)
{
    // Backslashes become slashes, and the call succeeds without adding a folder because the path
    // already holds one.
    zstring mixed("a/b\\c.txt");
    EXPECT_TRUE(qualify(mixed));
    EXPECT_EQ(mixed.str(), "a/b/c.txt");

    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    zstring bare("notes.txt");
    EXPECT_TRUE(qualify(bare));
    EXPECT_EQ(bare.str(), std::string(cwd) + "/notes.txt");

    struct Case { const char* path; bool drive; bool valid; };
    // With drives allowed, a colon is accepted only as the second character with something after
    // it ("a:b", "C:/books/x"). Any of * | < " ? fails.
    const Case cases[] = {
        {"C:/x:y", true, false}, {"x*y", true, false}, {"C:", true, false},   {"C:/books/x", true, true},
        {"/a/b", false, true},   {"", true, false},    {"ab:c", true, false}, {"a:b", true, true},  {"/a/C:b", true, false},
        {"/a|b", true, false},   {"/a<b", true, false}, {"/a\"b", true, false}, {"/a?b", true, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(valid_file_name(c.path, c.drive), c.valid) << c.path;
    EXPECT_EQ(bare_name("/a/b/Soups_3").str(), "Soups_3");
    EXPECT_EQ(bare_name("Soups_3").str(), "Soups_3");
}

TEST(PathTest, ProgramAndTemporaryPlaces)
{
    const zstring here = program_directory();
    ASSERT_FALSE(here.empty());
    EXPECT_EQ(program_path("_optiond.dat").str(), here.str() + "/_optiond.dat");
    EXPECT_EQ(program_path("VCL_Printer", "VCLP.EXE").str(), here.str() + "/VCL_Printer/VCLP.EXE");

    const zstring temp = temporary_directory();
    ASSERT_FALSE(temp.empty());
    struct stat st;
    ASSERT_EQ(stat(temp.c_str(), &st), 0);
    // The temporary folder is open to its owner only.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    const zstring a = temporary_file_name();
    const zstring b = temporary_file_name();
    EXPECT_NE(a, b);
    // Each name is given to a new file that already exists, so two calls differ. Both are deleted
    // afterward.
    EXPECT_TRUE(file_exists(a));
    EXPECT_EQ(a.substr(0, temp.length()), temp);
    delete_file(a);
    delete_file(b);
    EXPECT_EQ(temporary_path("Kitchenry.HTML"), temp + "/Kitchenry.HTML");
}

TEST(FileTest, ExistsCopyDeleteAndDirectories)
{
    QTemporaryDir dir;
    const std::string root = dir.path().toStdString();
    write_text(root + "/a", "alpha");
    write_text(root + "/b", "beta");
    EXPECT_TRUE(file_exists((root + "/a").c_str()));
    EXPECT_FALSE(file_exists(root.c_str()));
    EXPECT_FALSE(file_exists((root + "/none").c_str()));

    // -1 means nothing was copied: either the target already exists, which keeps "beta", or the
    // source is missing. 1 means the copy was made.
    EXPECT_EQ(copy_file((root + "/a").c_str(), (root + "/b").c_str()), -1);
    EXPECT_EQ(read_text(root + "/b"), "beta");
    EXPECT_EQ(copy_file((root + "/none").c_str(), (root + "/c").c_str()), -1);
    EXPECT_EQ(copy_file((root + "/a").c_str(), (root + "/c").c_str()), 1);
    EXPECT_EQ(read_text(root + "/c"), "alpha");

    Directory nested;
    ASSERT_TRUE(nested.set_path((root + "/x/y/z").c_str()));
    EXPECT_FALSE(nested.exists());
    // Creates the missing x and y on the way. A second call on an existing folder returns false.
    EXPECT_TRUE(nested.create());
    EXPECT_TRUE(nested.exists());
    EXPECT_FALSE(nested.create());

    Directory top;
    ASSERT_TRUE(top.set_path(root.c_str()));
    Array<File> files;
    top.list_files(files);
    // Folder x is not counted, only a, b and c, with a first and c last.
    ASSERT_EQ(files.count(), 3u);
    EXPECT_EQ(files[0].name().str(), root + "/a");
    EXPECT_EQ(files[2].name().str(), root + "/c");

    delete_file((root + "/c").c_str());
    EXPECT_FALSE(file_exists((root + "/c").c_str()));
    Directory missing;
    ASSERT_TRUE(missing.set_path((root + "/gone").c_str()));
    // The array still held three files; listing a missing folder leaves it empty.
    missing.list_files(files);
    EXPECT_EQ(files.count(), 0u);
}

TEST(FileTest, ListingLeavesOutNamesThatWouldLeadElsewhere)
{
    // Outside the folder listed, a file a hostile name would lead to.
    QTemporaryDir dir;
    const std::string root = dir.path().toStdString();
    ASSERT_EQ(mkdir((root + "/in").c_str(), 0755), 0);
    write_text(root + "/secret_1", "outside");
    // On this system each backslash is part of a single file name. Read as a separator, it would
    // lead out of "in" or into a subfolder, so these names must not be listed.
    for (const char* name : {"Soups_1", "..\\secret_1", "sub\\Pies_2", "\\"})
        write_text(root + "/in/" + name, "x");

    Directory in;
    ASSERT_TRUE(in.set_path((root + "/in").c_str()));
    Array<File> files;
    in.list_files(files);
    ASSERT_EQ(files.count(), 1u);
    EXPECT_EQ(files[0].name().str(), root + "/in/Soups_1");
}

TEST(FileTest, NewFileHasThePlaceholderNameAndRefusesBadNames)
{
    File f;
    // A new File has the placeholder name, and a refused name leaves it unchanged.
    EXPECT_EQ(bare_name(f.name()).str(), "default.file");
    EXPECT_FALSE(f.set_name("/x*y"));
    EXPECT_EQ(bare_name(f.name()).str(), "default.file");
    EXPECT_TRUE(f.set_name("/tmp/z"));
    EXPECT_EQ(f.name().str(), "/tmp/z");
}

TEST(FileTest, AtomicWriteReplacesWholeOrNotAtAll)
{
    QTemporaryDir dir;
    const std::string path = dir.path().toStdString() + "/Book_1";
    write_text(path, "old");
    EXPECT_TRUE(write_file_atomically(path.c_str(), std::string("new")));
    EXPECT_EQ(read_text(path), "new");
    EXPECT_FALSE(write_file_atomically((dir.path().toStdString() + "/missing/dir/x").c_str(), std::string("x")));

    // Root ignores folder permissions, so the read-only case only means something for other users.
    // Mode 0500 forbids creating the replacement beside the file, which must leave "new" in place.
    if (geteuid() != 0) {
        chmod(dir.path().toLocal8Bit().constData(), 0500);
        EXPECT_FALSE(write_file_atomically(path.c_str(), std::string("newer")));
        EXPECT_EQ(read_text(path), "new");
        chmod(dir.path().toLocal8Bit().constData(), 0700);
    }
}

TEST(PathTest, TemporaryDirectoryIsPrivateToTheUser)
{
    QTemporaryDir runtime;
    QTemporaryDir system_temp;
    {
        ScopedEnvironment xdg("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
        // A runtime folder gives <runtime>/<program>.tmp. Without one, TMPDIR gives
        // <temp>/<program>-<euid>.tmp.
        EXPECT_EQ(temporary_directory().str(), runtime.path().toStdString() + "/" + program_file_name().str() + ".tmp");
    }
    ScopedEnvironment no_xdg("XDG_RUNTIME_DIR", QByteArray());
    ScopedEnvironment tmpdir("TMPDIR", system_temp.path().toLocal8Bit());
    const std::string place =
        system_temp.path().toStdString() + "/" + program_file_name().str() + "-" + std::to_string(geteuid()) + ".tmp";
    EXPECT_EQ(temporary_directory_place().str(), place);

    // What another local user could leave in our place, and our own folder
    // left open to others: each is refused, with nothing used instead.
    QTemporaryDir elsewhere;
    struct Case {
        const char* what;
        std::function<void()> make;
        bool needs_root;
    };
    // Each case leaves something wrong at the expected place. All three temporary helpers must
    // then return empty instead of using it or choosing another folder.
    const Case cases[] = {
        {"a link", [&] { ASSERT_EQ(symlink(elsewhere.path().toLocal8Bit().constData(), place.c_str()), 0); }, false},
        {"a plain file", [&] { write_text(place, "x"); }, false},
        {"our folder open to all",
         [&] {
             ASSERT_EQ(mkdir(place.c_str(), 0700), 0);
             ASSERT_EQ(chmod(place.c_str(), 0777), 0);
         },
         false},
        {"our folder others may read", [&] { ASSERT_EQ(mkdir(place.c_str(), 0755), 0); chmod(place.c_str(), 0755); },
         false},
        {"someone else's folder",
         [&] {
             ASSERT_EQ(mkdir(place.c_str(), 0700), 0);
             // Handing the folder to another owner needs root, which is why this case is skipped
             // for other users.
             ASSERT_EQ(chown(place.c_str(), 65534, 65534), 0);
         },
         true},
    };
    for (const Case& c : cases) {
        if (c.needs_root && geteuid() != 0)
            continue;
        c.make();
        EXPECT_TRUE(temporary_directory().empty()) << c.what;
        EXPECT_TRUE(temporary_path("Kitchenry.HTML").empty()) << c.what;
        EXPECT_TRUE(temporary_file_name().empty()) << c.what;
        // Whichever fits the case, unlink removes the link or file and rmdir the folder; the other
        // call simply fails.
        unlink(place.c_str());
        rmdir(place.c_str());
    }

    // With the place now empty, the folder is created afresh. lstat checks the entry itself, so a
    // link would not pass, and it must have mode 0700.
    EXPECT_EQ(temporary_directory().str(), place);
    struct stat st;
    ASSERT_EQ(lstat(place.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}
