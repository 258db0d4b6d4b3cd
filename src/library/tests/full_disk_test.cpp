// A disk that fills up while a book is replaced, cleared of duplicates or
// has a record deleted: the old book and its marks stay whole, nothing is
// left behind, and the message says so. The disk is full in two ways: a
// file size limit, which always works, and a small tmpfs, where this
// process may mount one.
#include "Maintenance.h"
#include "file_size_limit.h"
#include "program_folder.h"
#include "text_files.h"

#include <gtest/gtest.h>

#include <sstream>

#include <cstdio>
#include <functional>

#include <sys/mount.h>
#include <sys/stat.h>

namespace {

// About 1.2 MB, with a few repeated titles, so that neither the book nor
// any of its changed versions fits beside it on a 2 MB disk.
constexpr unsigned record_count = 600;
constexpr unsigned distinct_titles = 560;

BookDatabase old_book(const std::string& path)
{
    BookDatabase book;
    for (unsigned i = 0; i < record_count; ++i) {
        NameTaggedRecord record;
        record.set("TITLE", zstring(("Recipe " + std::to_string(i % distinct_titles)).c_str()));
        record.set("CONTENT", zstring(std::string(2000, static_cast<char>('a' + i % 26))));
        book.records().append(record);
        book.SetMark(i, favorite_mark_key, i % 2 ? "1" : "0");
    }
    File file{zstring(path)};
    EXPECT_TRUE(book.Save(file));
    return book;
}

struct Operation {
    const char* name;
    std::function<bool(BookDatabase& book, zstring& message)> run;
    const char* message;
};

const Operation operations[] = {
    {"dedup",
     [](BookDatabase& book, zstring& message) {
         unsigned count = 0;
         std::ostringstream report;
         return RemoveDuplicatesAndSave(book, count, report, message);
     },
     "Unable to save the book; it is left as it was."},
    {"delete",
     [](BookDatabase& book, zstring& message) {
         zstring title;
         return DeleteRecordAndSave(book, 0, title, message);
     },
     "Unable to save the book; it is left as it was."},
    {"replace",
     [](BookDatabase& book, zstring& message) {
         BookDatabase replacement;
         replacement.set_file_name(book.file_name());
         for (unsigned i = 0; i < book.record_count(); ++i)
             replacement.records().append(book.record(book.record_count() - 1 - i));
         return SaveNewBook(replacement, message);
     },
     "Unable to save the new book; the old book is left as it was."},
};

// Runs every operation on the old book in the library folder while `full`
// holds the disk full, and checks that nothing changed and that the message
// ends in the cause.
void expect_old_books_kept(const std::string& library, const std::function<std::shared_ptr<void>()>& full,
                           const std::string& cause)
{
    const std::string path = library + "/Big_1";
    for (const Operation& operation : operations) {
        // The old book of the last round goes first: two do not fit.
        for (const char* file : {"", ".best", ".meta"})
            std::remove((path + file).c_str());
        BookDatabase book = old_book(path);
        const std::string files[3] = {read_text(path), read_text(path + ".best"), read_text(path + ".meta")};
        ASSERT_GT(files[0].size(), 1000000u);
        zstring message;
        {
            const std::shared_ptr<void> disk = full();
            ASSERT_TRUE(disk) << "the disk could not be made full";
            EXPECT_FALSE(operation.run(book, message)) << operation.name;
        }
        EXPECT_EQ(message.str(), std::string(operation.message) + " " + cause) << operation.name;
        EXPECT_EQ(book.record_count(), record_count) << operation.name;
        EXPECT_TRUE(read_text(path) == files[0]) << operation.name;
        EXPECT_EQ(read_text(path + ".best"), files[1]) << operation.name;
        EXPECT_EQ(read_text(path + ".meta"), files[2]) << operation.name;
        EXPECT_EQ(folder_entries(library), (std::vector<std::string>{"Big_1", "Big_1.best", "Big_1.meta"}))
            << operation.name;
    }
}

}  // namespace

TEST(FullDiskTest, AFileSizeLimitKeepsTheOldBookAndMarks)
{
    TemporaryProgramFolder program;
    ASSERT_TRUE(program.valid());
    DefaultFolderLibrary(program.zpath()).CreateFolders();
    expect_old_books_kept(program.library(), [] {
        auto limit = std::make_shared<FileSizeLimit>(64 * 1024);
        return limit->set() ? limit : nullptr;
    }, "The file would be larger than the system allows.");
}

TEST(FullDiskTest, ASmallDiskKeepsTheOldBookAndMarks)
{
    TemporaryProgramFolder program;
    ASSERT_TRUE(program.valid());
    const std::string disk = program.path() + "/disk";
    ASSERT_EQ(::mkdir(disk.c_str(), 0700), 0);
    if (::mount("tmpfs", disk.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=2m") != 0)
        GTEST_SKIP() << "no tmpfs can be mounted here";
    DefaultFolderLibrary(zstring(disk)).CreateFolders();
    expect_old_books_kept(
        disk + "/_L_", [] { return std::make_shared<int>(0); }, "There is no space left on the disk.");
    ::umount2(disk.c_str(), MNT_DETACH);
}
