/*
 * Tests the two side files a book keeps beside its file: "<book>.best" for per-record marks and
 * "<book>.meta" for one meta record. Both use the counted, length-prefixed form: a record count,
 * then each record as an item count and length-prefixed items. Each test starts from a fresh
 * program folder whose library folder "_L_" holds a book named "Desserts_12". The tests cover the
 * file layout, reading cut files and huge counts, books that are only placeholders, save and load
 * round trips, and a save stopped partway.
 */
#include "Common.h"
#include "program_folder.h"
#include "stopped_save.h"
#include "text_files.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sys/stat.h>

namespace {

// One marks record in file form: two items, the favourite mark key and its value "1".
const std::string favorite_entry("2 5 \tBEST1 1", 12);

class SideFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(program_.valid());
        // The library folder is made before the book is named, so the book's files have a folder
        // to go into.
        ASSERT_EQ(::mkdir(program_.library().c_str(), 0755), 0);
        ASSERT_TRUE(book_.set_file_name(zstring(book_path())));
    }

    std::string book_path() const { return program_.library() + "/Desserts_12"; }
    std::string favorites_path() const { return book_path() + ".best"; }
    std::string meta_path() const { return book_path() + ".meta"; }

    TemporaryProgramFolder program_;
    BookDatabase book_;
};

NameTaggedRecord recipe(const char* title)
{
    NameTaggedRecord record;
    record.set("TITLE", title);
    record.set("CONTENT", "<p>Mix.</p>");
    return record;
}

}  // namespace

TEST_F(SideFilesTest, FavoritesFileLayout)
{
    EXPECT_TRUE(book_.WriteFavorites());
    // With no marks, the file holds only a zero record count.
    EXPECT_EQ(read_text(favorites_path()), "0 ") << "an empty list";

    book_.SetMark(1, favorite_mark_key, "1");
    ASSERT_TRUE(book_.WriteFavorites());
    // A mark on record 1 also writes an empty entry "0 " for record 0, so that entries line up
    // with record numbers.
    EXPECT_EQ(read_text(favorites_path()), "2 0 " + favorite_entry);

    BookDatabase marked;
    ASSERT_TRUE(marked.set_file_name(zstring(book_path())));
    marked.SetMark(5, favorite_mark_key, "1");
    ASSERT_TRUE(marked.WriteFavorites());
    // A second database writes over the same file. Its mark on record 5 is preceded by five empty
    // entries.
    EXPECT_EQ(read_text(favorites_path()), "6 0 0 0 0 0 " + favorite_entry);

    marked.SetMark(5, favorite_mark_key, "0");
    ASSERT_TRUE(marked.WriteFavorites());
    // Setting the mark to "0" keeps the entry, with value 0; it is not removed.
    EXPECT_EQ(read_text(favorites_path()), "6 0 0 0 0 0 2 5 \tBEST1 0");

    // book_ now reads the file written by marked, so its marks become those six entries.
    ASSERT_TRUE(book_.ReadFavorites());
    ASSERT_EQ(book_.record_marks().count(), 6u);
    zstring value;
    EXPECT_EQ(book_.record_marks()[5].get(favorite_mark_key, value), 0);
    EXPECT_EQ(value.str(), "0");
    EXPECT_EQ(book_.record_marks()[4].item_count(), 0u);
}

// Cut a valid file at every length: the entries that ended before the cut
// load, the rest is dropped, and a hostile count allocates nothing extra.
TEST_F(SideFilesTest, DamagedFavoritesFileKeepsTheCompleteEntries)
{
    const std::string entries[] = {"0 ", favorite_entry, "4 4 SELX1 1 5 \tBEST1 0"};
    // The file claims three entries: an empty record, the favourite entry, and a record with two
    // marks. The end offset of each entry is recorded in ends.
    std::string file = "3 ";
    std::vector<std::size_t> ends;
    for (const std::string& entry : entries) {
        file += entry;
        ends.push_back(file.size());
    }
    for (std::size_t cut = 0; cut <= file.size(); ++cut) {
        write_text(favorites_path(), file.substr(0, cut));
        // A mark on record 40 before each read proves that reading replaces the marks rather than
        // adding to them.
        book_.SetMark(40, selection_mark_key, "1");
        ASSERT_TRUE(book_.ReadFavorites());
        // For a cut just past "3 0 ", only the first entry has ended, so one record of marks is
        // expected.
        const auto complete = static_cast<unsigned>(std::count_if(ends.begin(), ends.end(), [&](std::size_t end) { return end <= cut; }));
        EXPECT_EQ(book_.record_marks().count(), complete) << "cut at " << cut;
    }

    // The largest 32-bit count, with only two entries behind it, still loads just those two.
    write_text(favorites_path(), "4294967295 0 " + favorite_entry);
    ASSERT_TRUE(book_.ReadFavorites());
    EXPECT_EQ(book_.record_marks().count(), 2u);

    // A count too large for 32 bits loads nothing, yet the read still succeeds.
    write_text(favorites_path(), "99999999999 0 ");
    ASSERT_TRUE(book_.ReadFavorites());
    EXPECT_EQ(book_.record_marks().count(), 0u);
}

TEST_F(SideFilesTest, PlaceholderBookHasNoSideFiles)
{
    // No file of this name exists, so the book is a placeholder. Every side file call and Save
    // fail, and the mark lives only in memory.
    const std::string placeholder = program_.path() + "/default.file";
    BookDatabase book;
    ASSERT_TRUE(book.set_file_name(zstring(placeholder)));
    book.SetMark(0, favorite_mark_key, "1");
    EXPECT_FALSE(book.WriteFavorites());
    EXPECT_FALSE(book.WriteMeta());
    EXPECT_FALSE(book.ReadFavorites());
    EXPECT_FALSE(book.ReadMeta());
    EXPECT_FALSE(book.Save());
    EXPECT_EQ(book.record_marks().count(), 1u);
    // Nothing was written: the program folder still holds only the library folder.
    EXPECT_EQ(folder_entries(program_.path()), (std::vector<std::string>{"_L_"}));

    // Once a file of that name exists it is a real book.
    write_text(placeholder, "");
    EXPECT_TRUE(book.WriteFavorites());
    // The favourites file takes the placeholder's full name, extension included, plus ".best".
    EXPECT_EQ(read_text(placeholder + ".best"), "1 " + favorite_entry);
}

TEST_F(SideFilesTest, SaveWritesBookThenSideFilesAndLoadReadsThemBack)
{
    book_.insert(recipe("Flan"), 0);
    book_.insert(recipe("Trifle"), 1);
    book_.SetMark(1, favorite_mark_key, "1");
    // Save writes the book file and both side files. The meta file holds an empty record, "0 ".
    ASSERT_TRUE(book_.Save());
    EXPECT_EQ(folder_entries(program_.library()),
              (std::vector<std::string>{"Desserts_12", "Desserts_12.best", "Desserts_12.meta"}));
    EXPECT_EQ(read_text(favorites_path()), "2 0 " + favorite_entry);
    EXPECT_EQ(read_text(meta_path()), "0 ");

    // A meta record written by hand must be read by the next Load.
    write_text(meta_path(), "2 6 AUTHOR3 Ann");
    BookDatabase loaded;
    ASSERT_TRUE(loaded.set_file_name(zstring(book_path())));
    ASSERT_TRUE(loaded.Load());
    ASSERT_EQ(loaded.record_count(), 2u);
    zstring value;
    loaded.record(1).get("TITLE", value);
    EXPECT_EQ(value.str(), "Trifle");
    ASSERT_EQ(loaded.record_marks().count(), 2u);
    // The marks come back from the favourites file with the records they belong to.
    EXPECT_TRUE(loaded.has_mark(1, favorite_mark_key));
    EXPECT_EQ(loaded.meta().get("AUTHOR", value), 0);
    EXPECT_EQ(value.str(), "Ann");

    // The meta record is carried through a save unchanged.
    ASSERT_TRUE(loaded.Save());
    EXPECT_EQ(read_text(meta_path()), "2 6 AUTHOR3 Ann");
}

TEST_F(SideFilesTest, MissingSideFilesLoadEmptyAndMissingBookReadsNone)
{
    book_.insert(recipe("Flan"), 0);
    ASSERT_TRUE(book_.Save());
    std::remove(favorites_path().c_str());
    std::remove(meta_path().c_str());

    BookDatabase loaded;
    ASSERT_TRUE(loaded.set_file_name(zstring(book_path())));
    // Marks and meta set before Load are cleared when their side files are gone.
    loaded.SetMark(3, favorite_mark_key, "1");
    loaded.meta().set("OLD", "1");
    ASSERT_TRUE(loaded.Load());
    EXPECT_EQ(loaded.record_marks().count(), 0u);
    EXPECT_EQ(loaded.meta().item_count(), 0u);
    ASSERT_TRUE(loaded.Save());
    // A save after that writes empty side files again.
    EXPECT_EQ(read_text(favorites_path()), "0 ");

    // Without its book file the side files are not read.
    std::remove(book_path().c_str());
    write_text(favorites_path(), "1 " + favorite_entry);
    BookDatabase orphan;
    ASSERT_TRUE(orphan.set_file_name(zstring(book_path())));
    // Without its book file, Load fails and does not read the favourites left beside it.
    EXPECT_FALSE(orphan.Load());
    EXPECT_EQ(orphan.record_marks().count(), 0u);
}

TEST_F(SideFilesTest, ASaveCutShortIsCompletedByTheNextLoad)
{
    book_.insert(recipe("Flan"), 0);
    ASSERT_TRUE(book_.Save());
    const std::string old_best = read_text(favorites_path());

    // Killed once the book is in place, before its favourites are.
    book_.insert(recipe("Trifle"), 0);
    book_.SetMark(0, favorite_mark_key, "1");
    // The helper stops SaveTogether at its sixth step and reports that the book had been renamed
    // into place. The old favourites file must still be on disk.
    ASSERT_EQ(save_stopped_at(6, [this] { book_.SaveTogether(); }), "renamed");
    ASSERT_EQ(read_text(favorites_path()), old_best);

    BookDatabase loaded;
    ASSERT_TRUE(loaded.set_file_name(zstring(book_path())));
    // Load finds the new book with the old favourites and writes the new book's marks to the
    // favourites file.
    ASSERT_TRUE(loaded.Load());
    ASSERT_EQ(loaded.record_count(), 2u);
    EXPECT_TRUE(loaded.has_mark(0, favorite_mark_key)) << "the marks of the new book, not the old ones";
    EXPECT_EQ(read_text(favorites_path()), "1 " + favorite_entry);
    // Finishing the save leaves no stray files in the library folder.
    EXPECT_EQ(folder_entries(program_.library()),
              (std::vector<std::string>{"Desserts_12", "Desserts_12.best", "Desserts_12.meta"}));
}
