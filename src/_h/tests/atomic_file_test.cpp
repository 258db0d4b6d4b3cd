// Files replaced whole, alone or together, and what killed saves leave.
#include "atomic_file.h"
#include "file.h"
#include "file_size_limit.h"
#include "stopped_save.h"
#include "text_files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <functional>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

class AtomicFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        for (const char* name : names_)
            write_text(path(name), std::string("old ") + name);
    }

    std::string path(const char* name) const { return dir_.path().toStdString() + "/" + name; }
    zstring folder() const { return zstring(dir_.path().toStdString()); }

    // The group's three files and their contents, old or new.
    std::string contents() const
    {
        std::string all;
        for (const char* name : names_)
            all += read_text(path(name)) + ";";
        return all;
    }
    std::string contents_of(const char* version) const
    {
        std::string all;
        for (const char* name : names_)
            all += std::string(version) + " " + name + ";";
        return all;
    }
    // Every entry of the folder, the hidden ones too.
    QStringList entries() const
    {
        return QDir(dir_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

    // Writes a version of the three files through one group.
    AtomicFileGroup::Result replace_all(const char* version = "new")
    {
        AtomicFileGroup group;
        bool written = true;
        for (const char* name : names_)
            written = group.add(zstring(path(name))).write(std::string(version) + " " + name) && written;
        return written ? group.commit() : AtomicFileGroup::Result::kept;
    }

    QTemporaryDir dir_;
    const char* const names_[3] = {"Soups_1", "Soups_1.best", "Soups_1.meta"};
};

}  // namespace

TEST_F(AtomicFileTest, AGroupReplacesEveryFileOrNone)
{
    ASSERT_EQ(replace_all(), AtomicFileGroup::Result::replaced);
    EXPECT_EQ(contents(), contents_of("new"));
    EXPECT_EQ(entries(), QStringList({"Soups_1", "Soups_1.best", "Soups_1.meta"}));

    // The last file cannot be written whole: the others stay old too.
    for (const char* name : names_)
        write_text(path(name), std::string("old ") + name);
    {
        FileSizeLimit limit(12);
        ASSERT_TRUE(limit.set());
        ASSERT_EQ(replace_all(), AtomicFileGroup::Result::kept);
    }
    EXPECT_EQ(contents(), contents_of("old"));
    EXPECT_EQ(entries(), QStringList({"Soups_1", "Soups_1.best", "Soups_1.meta"}));

    // A folder where a file belongs can never be replaced: the group does
    // not start, rather than stop half way.
    ::unlink(path("Soups_1.meta").c_str());
    ASSERT_EQ(::mkdir(path("Soups_1.meta").c_str(), 0755), 0);
    ASSERT_EQ(replace_all(), AtomicFileGroup::Result::kept);
    EXPECT_EQ(read_text(path("Soups_1")), "old Soups_1");
    EXPECT_EQ(read_text(path("Soups_1.best")), "old Soups_1.best");
    EXPECT_EQ(entries(), QStringList({"Soups_1", "Soups_1.best", "Soups_1.meta"}));
}

TEST_F(AtomicFileTest, AGroupCutShortAfterItsJournalIsFinishedNotUndone)
{
    // Killed after its journal is in place and its first file renamed.
    ASSERT_EQ(save_stopped_at(6, [this] { replace_all(); }), "renamed");
    EXPECT_EQ(read_text(path("Soups_1")), "new Soups_1");
    EXPECT_EQ(read_text(path("Soups_1.best")), "old Soups_1.best");

    // The leftovers sweep ends the group instead of throwing its new file away.
    remove_save_leftovers(folder());
    EXPECT_EQ(contents(), contents_of("new"));
    EXPECT_EQ(entries(), QStringList({"Soups_1", "Soups_1.best", "Soups_1.meta"}));
}

TEST_F(AtomicFileTest, LeftoversOfKilledSavesGoWhileRunningSavesStay)
{
    AtomicFile running(zstring(path("Soups_1.best")));
    ASSERT_TRUE(running.write(std::string("being written")));
    ASSERT_EQ(entries().size(), 4);

    // A save killed part way: the child leaves its new file, unfinished.
    // Its own start left the running save's file alone.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto* killed = new AtomicFile(zstring(path("Soups_1")));
        killed->write(std::string("half"));
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_EQ(entries().size(), 5);

    // The next save in the folder clears the killed one's file away.
    ASSERT_TRUE(write_file_atomically(zstring(path("Soups_1.meta")), std::string("new Soups_1.meta")));
    EXPECT_EQ(entries().size(), 4) << entries().join(" ").toStdString();
    EXPECT_EQ(read_text(path("Soups_1")), "old Soups_1");

    ASSERT_TRUE(running.commit());
    EXPECT_EQ(read_text(path("Soups_1.best")), "being written");
    EXPECT_EQ(entries(), QStringList({"Soups_1", "Soups_1.best", "Soups_1.meta"}));
}

TEST_F(AtomicFileTest, OwnerOnlyFilesAreNotOpenToOthers)
{
    ASSERT_EQ(::chmod(path("Soups_1").c_str(), 0644), 0);
    ASSERT_TRUE(write_file_atomically(zstring(path("Soups_1")), std::string("secret"), AtomicFile::Access::owner_only));
    struct stat st;
    ASSERT_EQ(::stat(path("Soups_1").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // A usual replacement keeps the permissions it finds.
    ASSERT_TRUE(write_file_atomically(zstring(path("Soups_1")), std::string("plain")));
    ASSERT_EQ(::stat(path("Soups_1").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(AtomicFileTest, AGroupCutShortIsEndedBeforeTheNextWriteNotAfterIt)
{
    // Killed after its first rename, a group leaves its journal and the
    // rest of its new files; a later write, of the group or of one of its
    // files, then comes after it, and the next finish must not put the
    // killed save's files over the later ones.
    const std::function<void()> later_writes[] = {
        [this] { ASSERT_EQ(replace_all("later"), AtomicFileGroup::Result::replaced); },
        [this] { ASSERT_TRUE(write_file_atomically(zstring(path("Soups_1.best")), std::string("later Soups_1.best"))); },
    };
    const std::string expected[] = {contents_of("later"), "new Soups_1;later Soups_1.best;new Soups_1.meta;"};
    for (int n = 0; n < 2; ++n) {
        for (const char* name : names_)
            write_text(path(name), std::string("old ") + name);
        // Three new files written, the journal written and put in place,
        // then one rename.
        ASSERT_EQ(save_stopped_at(6, [this] { replace_all(); }), "renamed");
        later_writes[n]();
        finish_interrupted_saves(folder());
        EXPECT_EQ(contents(), expected[n]) << n;
        EXPECT_EQ(entries(), QStringList({"Soups_1", "Soups_1.best", "Soups_1.meta"})) << n;
    }
}
