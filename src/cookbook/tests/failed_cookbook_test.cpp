// A cookbook that cannot be written says why, in the user's words, from the
// system's own error, and leaves nothing behind.
#include "BookRecipes.h"
#include "Cookbook.h"
#include "file_size_limit.h"
#include "safe_file.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

#include <unistd.h>

namespace {

// Each test gets a fresh temporary directory and a SafeFile holding three recipes; write() hands
// that book to write_cookbook with an empty CookbookInfo.
class FailedCookbook : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every path the tests write to lies inside this directory, so nothing below can run
        // without it.
        ASSERT_TRUE(dir_.isValid());
        // Pages that compress little, so that even the EPUB is long.
        std::string page = "<p>";
        // Unsigned arithmetic wraps: i = 1 gives 2654435761 % 100000 = 35761, while i = 2 wraps to
        // 1013904226 and gives 4226, so neighbouring numbers do not follow a run.
        for (unsigned i = 0; i < 3000; ++i)
            page += std::to_string(i * 2654435761u % 100000) + ' ';
        for (const char* title : {"Soup", "Stew", "Pie"}) {
            NameTaggedRecord record;
            record.set("TITLE", title);
            record.set("CONTENT", zstring(page));
            book_.records().append(record);
        }
    }

    // The progress callback defaults to null; the result is returned, and any reason for failure
    // is left in error.
    CookbookResult write(const QString& path, QString& error, const CookbookProgress& progress = nullptr) const
    {
        CookbookInfo info;
        return write_cookbook(path, BookRecipes(book_), info, progress, error);
    }

    QTemporaryDir dir_;
    SafeFile book_;
};

TEST_F(FailedCookbook, SaysWhyFromTheSystemsErrorAndLeavesNothing)
{
    // The fixture never creates this folder, so the first case finds it missing and each later
    // case makes it in before.
    const QString folder = dir_.filePath("cookbooks");
    const struct {
        const char* name;
        std::function<void()> before;
        // Asked as the work goes on; may pull the folder away.
        CookbookProgress progress;
        const char* words;
        bool needs_a_user = false;
    } cases[] = {
        {"missing folder", [] {}, nullptr, "That folder does not exist (any more)."},
        {"folder removed while writing", [&] { QDir().mkpath(folder); },
         [&](std::size_t done, std::size_t) { return done != 1 || QDir(folder).removeRecursively(); },
         "That folder does not exist (any more)."},
        {"read-only folder", [&] { QDir().mkpath(folder); ::chmod(folder.toLocal8Bit().constData(), 0555); },
         nullptr, "You have no permission to write in that folder.", true},
    };
    for (const char* form : {"pdf", "epub"}) {
        const QString path = folder + "/book." + form;
        for (const auto& c : cases) {
            // A user with effective id 0 ignores folder permissions, so the read-only case could
            // not fail there.
            if (c.needs_a_user && ::geteuid() == 0)
                continue;  // root writes in any folder
            c.before();
            QString error;
            EXPECT_EQ(write(path, error, c.progress), CookbookResult::failed) << c.name << " " << form;
            EXPECT_EQ(error, QString::fromLatin1(c.words)) << c.name << " " << form;
            // Hidden is included so that a leftover file whose name starts with a dot also fails
            // the check.
            EXPECT_TRUE(QDir(folder).entryList(QDir::Files | QDir::Hidden).isEmpty()) << c.name << " " << form;
            ::chmod(folder.toLocal8Bit().constData(), 0755);
            // The folder goes again after each case, with its mode restored first, so the next
            // case, and the first case for the second format, start from a missing folder.
            QDir(folder).removeRecursively();
        }
    }
}

TEST_F(FailedCookbook, AFullDiskIsNamedAndTheOldFileKept)
{
    for (const char* name : {"book.pdf", "book.epub"}) {
        const QString path = dir_.filePath(name);
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old cookbook");
        old.close();
        QString error;
        {
            // Any write past 4 KB fails, as on a disk that is full.
            FileSizeLimit limit(4096);
            // Without the limit in force the write could succeed and the test would prove nothing.
            ASSERT_TRUE(limit.set());
            EXPECT_EQ(write(path, error), CookbookResult::failed) << name;
        }
        EXPECT_EQ(error, "The file would be larger than the system allows.") << name;
        // The exact listing shows that the failed write left no partial or extra file beside the
        // old one.
        EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{name});
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        EXPECT_EQ(old.readAll(), "old cookbook");
        old.close();
        // The old file is removed so that the next format's listing holds only its own name.
        ASSERT_TRUE(old.remove());
    }
}

}  // namespace
