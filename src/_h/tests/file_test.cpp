#include "file.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QtGlobal>

#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

void write_text(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

std::string read_text(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST(PathTest, NamingAndValidityRules)
{
    zstring mixed("a/b\\c.txt");
    EXPECT_TRUE(qualify(mixed));
    EXPECT_EQ(mixed.str(), "a/b/c.txt");

    char cwd[4096];
    ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
    zstring bare("notes.txt");
    EXPECT_TRUE(qualify(bare));
    EXPECT_EQ(bare.str(), std::string(cwd) + "/notes.txt");

    struct Case { const char* path; bool drive; bool valid; };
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
    set_program_directory("/opt/My Prog");
    EXPECT_EQ(program_path("_optiond.dat").str(), "/opt/My Prog/_optiond.dat");
    EXPECT_EQ(program_path("VCL_Printer", "VCLP.EXE").str(), "/opt/My Prog/VCL_Printer/VCLP.EXE");
    set_program_directory("");
    EXPECT_FALSE(program_directory().empty());

    const zstring temp = temporary_directory();
    ASSERT_FALSE(temp.empty());
    struct stat st;
    ASSERT_EQ(stat(temp.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    const zstring a = temporary_file_name();
    const zstring b = temporary_file_name();
    EXPECT_NE(a, b);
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

    EXPECT_EQ(copy_file((root + "/a").c_str(), (root + "/b").c_str()), -1);
    EXPECT_EQ(read_text(root + "/b"), "beta");
    EXPECT_EQ(copy_file((root + "/none").c_str(), (root + "/c").c_str()), -1);
    EXPECT_EQ(copy_file((root + "/a").c_str(), (root + "/c").c_str()), 1);
    EXPECT_EQ(read_text(root + "/c"), "alpha");

    Directory nested;
    ASSERT_TRUE(nested.set_path((root + "/x/y/z").c_str()));
    EXPECT_FALSE(nested.exists());
    EXPECT_TRUE(nested.create());
    EXPECT_TRUE(nested.exists());
    EXPECT_FALSE(nested.create());

    Directory top;
    ASSERT_TRUE(top.set_path(root.c_str()));
    Array<File> files;
    top.list_files(files);
    ASSERT_EQ(files.count(), 3u);
    EXPECT_EQ(files[0].name().str(), root + "/a");
    EXPECT_EQ(files[2].name().str(), root + "/c");

    delete_file((root + "/c").c_str());
    EXPECT_FALSE(file_exists((root + "/c").c_str()));
    Directory missing;
    ASSERT_TRUE(missing.set_path((root + "/gone").c_str()));
    missing.list_files(files);
    EXPECT_EQ(files.count(), 0u);
}

TEST(FileTest, NewFileHasThePlaceholderNameAndRefusesBadNames)
{
    File f;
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

    if (geteuid() != 0) {
        chmod(dir.path().toLocal8Bit().constData(), 0500);
        EXPECT_FALSE(write_file_atomically(path.c_str(), std::string("newer")));
        EXPECT_EQ(read_text(path), "new");
        chmod(dir.path().toLocal8Bit().constData(), 0700);
    }
}

TEST(PathTest, TemporaryDirectoryRefusesALinkOrSomeoneElsesFolder)
{
    // The system temporary place comes from TMPDIR, as for every program.
    QTemporaryDir base;
    QTemporaryDir elsewhere;
    const QByteArray saved_tmpdir = qgetenv("TMPDIR");
    qputenv("TMPDIR", base.path().toLocal8Bit());
    const std::string place = base.path().toStdString() + "/" + program_file_name().str() + ".tmp";

    ASSERT_EQ(symlink(elsewhere.path().toLocal8Bit().constData(), place.c_str()), 0);
    EXPECT_TRUE(temporary_directory().empty());
    EXPECT_TRUE(temporary_path("Kitchenry.HTML").empty());
    EXPECT_TRUE(temporary_file_name().empty());
    unlink(place.c_str());

    if (geteuid() == 0) {
        ASSERT_EQ(mkdir(place.c_str(), 0700), 0);
        ASSERT_EQ(chown(place.c_str(), 65534, 65534), 0);
        EXPECT_TRUE(temporary_directory().empty());
        rmdir(place.c_str());
    }
    EXPECT_EQ(temporary_directory().str(), place);

    if (saved_tmpdir.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", saved_tmpdir);
}
