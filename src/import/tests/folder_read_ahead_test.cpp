/*
 * Tests FolderReadAhead, which hands out one RecipeSource per file, in the order the files are
 * given, through TakeNext. It also tests open_recipe_source on a folder. A counting source shows
 * how far each file was read before TakeNext returned it. The tests cover name order over more
 * files than are read ahead at once, and the naming of files that gave no recipe. They also cover
 * small files read whole ahead while a large one is only opened, null sources, and an exception
 * thrown by the factory reappearing at TakeNext.
 */
#include "FolderReadAhead.h"
#include "RecipeFolderSource.h"
#include "RecipeSourceFactory.h"
#include "source_titles.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

// A source of `count` recipes that counts the recipes asked of it.
class CountedSource : public RecipeSource {
public:
    // Yields `count` records titled "T" and then false. `asked` counts every call to next, the
    // final false one included, so a file of three records read to its end shows 4. It is atomic
    // because next may run on a thread other than the test's.
    CountedSource(unsigned count, std::atomic<unsigned>& asked)
        : left_(count)
        , asked_(asked)
    {
    }
    bool open(const File&, zstring&) override { return true; }
    bool next(NameTaggedRecord& record) override
    {
        ++asked_;
        if (left_ == 0)
            return false;
        --left_;
        record = NameTaggedRecord();
        record.set("TITLE", "T");
        return true;
    }
    std::int64_t bytes_read() override { return 0; }
    std::int64_t total_bytes() const override { return 0; }

private:
    unsigned left_;
    std::atomic<unsigned>& asked_;
};

}  // namespace

TEST(FolderReadAheadTest, ManyFilesComeInNameOrderWithThoseWithoutRecipesNamed)
{
    // More files than are read ahead at once, so the threads wait for room.
    QTemporaryDir dir;
    std::vector<std::string> titles;
    std::vector<zstring> unread;
    // Three-digit names make name order equal numeric order. Each n with n % 7 == 3 gets no
    // recipe: 3, 10, 17, 24, 31, 38, 45, 52 and 59, which is 9 files listed as unread. The other
    // 51 files each give one title, in upper case.
    for (unsigned n = 0; n < 60; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "page-%03u.html", n);
        std::ofstream file(dir.filePath(name).toStdString(), std::ios::binary);
        if (n % 7 == 3) {
            file << "no recipe";
            unread.emplace_back(name);
            continue;
        }
        file << "<B>Soup " << n << "</B>stock";
        titles.push_back("SOUP " + std::to_string(n));
    }
    zstring message;
    const std::unique_ptr<RecipeSource> source =
        open_recipe_source(File(dir.path().toStdString().c_str()), nullptr, message);
    ASSERT_TRUE(source) << message.str();
    EXPECT_EQ(source_titles(*source), titles);
    EXPECT_EQ(source->files_without_recipes(), unread);
    EXPECT_EQ(source->bytes_read(), source->total_bytes());
}

TEST(FolderReadAheadTest, ALargeFileIsOnlyOpenedAheadAndReadAsItIsTaken)
{
    std::atomic<unsigned> small_asked{0}, large_asked{0};
    // 64 << 20 is 67,108,864 bytes. Only this declared size marks the file as large, since
    // CountedSource reads no bytes at all.
    const std::int64_t large = std::int64_t(64) << 20;
    FolderReadAhead files({"small", "large", "none"}, {100, large, 100},
                          [&](const std::string& path) -> std::unique_ptr<RecipeSource> {
                              if (path == "none")
                                  return nullptr;
                              return std::make_unique<CountedSource>(3, path == "small" ? small_asked : large_asked);
                          },
                          2);
    const std::unique_ptr<RecipeSource> first = files.TakeNext();
    ASSERT_TRUE(first);
    // Four calls are the three records plus the false that ends them, so the small source was
    // drained before TakeNext returned it.
    EXPECT_EQ(small_asked, 4u) << "a small file is read whole before it is taken";
    const std::unique_ptr<RecipeSource> second = files.TakeNext();
    ASSERT_TRUE(second);
    // Nothing was asked of the large source before it was taken; its three records come only when
    // the test reads them.
    EXPECT_EQ(large_asked, 0u);
    NameTaggedRecord record;
    unsigned count = 0;
    while (second->next(record))
        ++count;
    EXPECT_EQ(count, 3u);
    // The factory gives null for "none", so TakeNext returns null for it. The next null comes from
    // running out of files.
    EXPECT_FALSE(files.TakeNext()) << "no format read the third";
    EXPECT_FALSE(files.TakeNext()) << "and no file is left";
}

TEST(FolderReadAheadTest, WhatReadingAFileThrewIsThrownWhenItIsTaken)
{
    // "fine" gives a null source and "bad" throws. The first TakeNext returns the null, and only
    // the second rethrows the bad_alloc, so an exception waits for its own file's turn.
    FolderReadAhead files({"fine", "bad"}, {10, 10},
                          [](const std::string& path) -> std::unique_ptr<RecipeSource> {
                              if (path == "bad")
                                  throw std::bad_alloc();
                              return nullptr;
                          },
                          2);
    EXPECT_FALSE(files.TakeNext());
    EXPECT_THROW(files.TakeNext(), std::bad_alloc);
}
