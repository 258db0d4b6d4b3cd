// The index follows the books: each kind of change is noticed by the book
// file alone; a damaged, missing or old index is made again; a kill while
// indexing leaves an index that is usable or made again.
// Before Qt, whose keywords clash with its names.
#include <xapian.h>

#include "Maintenance.h"
#include "file_size_limit.h"
#include "search_library.h"
#include "text_files.h"

#include <gtest/gtest.h>

#include <QDir>

#include <filesystem>

#include <sys/wait.h>
#include <unistd.h>

namespace {

std::vector<std::string> folder_names(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class IndexUpdateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        library_.add_book("Baking", 1, {recipe("Apple Pie", "<p>Apples.</p>"), recipe("Apricot Jam", "<p>Apricots.</p>")});
        library_.add_book("Stews", 2, {recipe("Beef Stew", "<p>Beef and carrots.</p>")});
        ASSERT_EQ(library_.Update().indexed, 2u);
    }

    std::string shard_of(const std::string& title, int icon)
    {
        IndexedBook book;
        book.bare_name = title + "_" + std::to_string(icon);
        return library_.index().shard_folder(book);
    }

    SearchLibrary library_;
};

TEST_F(IndexUpdateTest, EachKindOfBookChangeIsNoticedAndOnlyThatBookIsIndexedAgain)
{
    EXPECT_EQ(library_.Update().indexed, 0u);

    library_.add_book("Cakes", 3, {recipe("Carrot Cake", "<p>Carrots.</p>")});
    EXPECT_EQ(library_.Find("cake"), std::vector<std::string>{});
    EXPECT_EQ(library_.Update().indexed, 1u);
    EXPECT_EQ(library_.Find("cake"), std::vector<std::string>{"Carrot Cake"});

    // A replaced book is left out until it is indexed again: its recipes
    // may have moved.
    library_.add_book("Stews", 2, {recipe("Bean Stew", "<p>Beans.</p>")});
    EXPECT_EQ(library_.Find("stew"), std::vector<std::string>{});
    EXPECT_EQ(library_.Results("stew").books_searched, 2u);
    EXPECT_EQ(library_.Update().indexed, 1u);
    EXPECT_EQ(library_.Find("stew"), std::vector<std::string>{"Bean Stew"});

    // A record deleted as the book tool deletes it.
    BookDatabase baking;
    baking.set_file_name(zstring(library_.book_path("Baking", 1)));
    ASSERT_TRUE(baking.Load());
    zstring title, message;
    ASSERT_TRUE(DeleteRecordAndSave(baking, 0, title, message)) << message.str();
    EXPECT_EQ(library_.Update().indexed, 1u);
    const LibraryResults apricot = library_.Results("apricot");
    ASSERT_EQ(apricot.hits.size(), 1u);
    EXPECT_EQ(apricot.hits[0].position, 0u);
    EXPECT_EQ(library_.Find("apple"), std::vector<std::string>{});

    // Favourites are no part of the index.
    ASSERT_TRUE(baking.Load());
    baking.SetMark(0, favorite_mark_key, "1");
    ASSERT_TRUE(baking.WriteFavorites());
    EXPECT_EQ(library_.Update().indexed, 0u);

    // A book deleted takes its shard along.
    const std::string cakes_shard = shard_of("Cakes", 3);
    ASSERT_TRUE(std::filesystem::exists(cakes_shard));
    std::filesystem::remove(library_.book_path("Cakes", 3));
    EXPECT_EQ(library_.Find("cake"), std::vector<std::string>{});
    EXPECT_EQ(library_.Update().indexed, 0u);
    EXPECT_FALSE(std::filesystem::exists(cakes_shard));
    EXPECT_EQ(folder_names(library_.index_folder()).size(), 3u);  // .lock and two shards
}

TEST_F(IndexUpdateTest, AMissingDamagedOrOldIndexIsMadeAgain)
{
    const std::string stews = shard_of("Stews", 2);
    const struct {
        const char* what;
        std::function<void()> damage;
        unsigned indexed;
    } cases[] = {
        {"index deleted", [&] { std::filesystem::remove_all(library_.index_folder()); }, 2},
        {"shard deleted", [&] { std::filesystem::remove_all(stews); }, 1},
        {"shard emptied", [&] {
             for (const std::string& name : folder_names(stews))
                 write_text(stews + "/" + name, "");
         }, 1},
        {"shard overwritten", [&] {
             for (const std::string& name : folder_names(stews))
                 write_text(stews + "/" + name, std::string(9000, 'x'));
         }, 1},
        {"another format", [&] {
             // The shard of the book as it is, but as an older program made it.
             ShardInfo info;
             ASSERT_TRUE(ReadShardInfo(Xapian::Database(stews), info));
             std::filesystem::remove_all(stews);
             Xapian::WritableDatabase shard(stews);
             for (const auto& [key, value] : Fields{{"format", "kitchenry-index-0"}, {"book", info.book},
                                                    {"stamp", info.stamp}, {"languages", "en"}})
                 shard.set_metadata(key, value);
             shard.commit();
         }, 1},
    };
    for (const auto& c : cases) {
        c.damage();
        EXPECT_EQ(library_.Update().indexed, c.indexed) << c.what;
        EXPECT_EQ(library_.Find("beef"), std::vector<std::string>{"Beef Stew"}) << c.what;
        EXPECT_EQ(library_.Find("apple"), std::vector<std::string>{"Apple Pie"}) << c.what;
    }
}

TEST_F(IndexUpdateTest, ADiskThatFillsUpWhileIndexingIsSaidWithItsCause)
{
    library_.add_book("Stews", 2, {recipe("Lamb Stew", "<p>Lamb.</p>")});
    {
        const FileSizeLimit full(4096);
        ASSERT_TRUE(full.set());
        const LibraryIndex::Outcome outcome = library_.Update();
        EXPECT_EQ(outcome.indexed, 0u);
        EXPECT_EQ(outcome.message.str(),
                  "Unable to write the library index. The file would be larger than the system allows.");
    }
    EXPECT_EQ(library_.Find("apple"), std::vector<std::string>{"Apple Pie"});
    EXPECT_EQ(library_.Update().indexed, 1u);
    EXPECT_EQ(library_.Find("lamb"), std::vector<std::string>{"Lamb Stew"});
}

TEST_F(IndexUpdateTest, AShardThatFailsASearchIsLeftOutAndMadeAgain)
{
    // Large enough that a search reads more than the blocks read when the
    // shard is opened.
    std::vector<Fields> stews;
    for (int n = 0; n < 3000; ++n)
        stews.push_back(recipe("Beef Stew " + std::to_string(n), "<p>Beef, carrots and stock for a stew.</p>"));
    library_.add_book("Stews", 2, stews);
    library_.Update({}, 1000);
    const std::string shard = shard_of("Stews", 2);
    ASSERT_EQ(library_.Find("\"beef stew\"", 5).size(), 5u);
    // The positions, which only phrases read, are damaged while the shard
    // is open.
    const auto size = std::filesystem::file_size(shard + "/position.glass");
    write_text(shard + "/position.glass", std::string(size, '\xff'));
    const std::vector<std::string> found = library_.Find("\"carrots and stock\"");
    EXPECT_TRUE(found.empty() || found[0][0] == '!');
    const std::set<std::string> damaged = library_.search().TakeDamaged();
    EXPECT_EQ(damaged, std::set<std::string>{shard});
    EXPECT_EQ(library_.Update(damaged, 1000).indexed, 1u);
    EXPECT_EQ(library_.Find("\"carrots and stock\"", 5).size(), 5u);
}

TEST_F(IndexUpdateTest, AKillWhileIndexingLeavesAnIndexThatIsUsableOrMadeAgain)
{
    std::vector<Fields> many;
    for (int n = 0; n < 7; ++n)
        many.push_back(recipe("Fish Pie " + std::to_string(n), "<p>Fish.</p>"));
    // Each step at which the indexing tells its progress (after every two
    // records kept, and after each book) is a place to be killed at.
    for (int step = 1;; ++step) {
        library_.add_book("Fish", 4, many);
        library_.add_book("Stews", 2, {recipe("Lamb Stew", "<p>Lamb.</p>")});
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int calls = 0;
            LibraryIndex::Options options;
            options.workers = 1;
            options.group = 2;
            library_.index().Update(options, [&](const LibraryIndex::Progress&) {
                if (++calls == step)
                    _exit(0);
            });
            _exit(1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        // Whatever the kill left is searched without harm: a book whose
        // shard is not made from it is left out.
        const std::vector<std::string> lamb = library_.Find("lamb");
        EXPECT_TRUE(lamb.empty() || lamb == std::vector<std::string>{"Lamb Stew"}) << step;
        EXPECT_EQ(library_.Find("beef"), std::vector<std::string>{}) << step;
        library_.Update();
        EXPECT_EQ(library_.Find("lamb"), std::vector<std::string>{"Lamb Stew"}) << step;
        EXPECT_EQ(library_.Find("fish").size(), 7u) << step;
        EXPECT_EQ(folder_names(library_.index_folder()).size(), 4u) << step;  // .lock and three shards
        if (WEXITSTATUS(status) == 1)
            break;
        // The next round starts from an index made from other books.
        library_.add_book("Fish", 4, {recipe("Old Fish", "")});
        library_.add_book("Stews", 2, {recipe("Beef Stew", "")});
        library_.Update();
    }
}

}  // namespace
