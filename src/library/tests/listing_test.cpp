// The one rule of what a view lists, over a small book with marks and
// categories.
#include "Listing.h"

#include <gtest/gtest.h>

namespace {

BookDatabase small_book()
{
    // 0 soup (favourite, Soups), 1 stew (Soups; Winter as cuisine), 2 salad
    // (marked "0", selected), 3 bread (keyword Baking)
    BookDatabase book;
    const char* const rows[][3] = {
        {"LEEK SOUP", "CATEGORIES", "Soups\nVegetarian"},
        {"BEEF STEW", "CUISINE", "Winter\nSoups"},
        {"GREEN SALAD", "CATEGORIES", "Salads"},
        {"SODA BREAD", "KEYWORDS", "Baking"},
    };
    for (const auto& row : rows) {
        NameTaggedRecord record;
        record.set("TITLE", row[0]);
        // Every content holds "salt", so a search for that word matches all four records.
        record.set("CONTENT", zstring("<P>") + zstring(row[0]) + zstring(" with salt</P>"));
        // Each value holds names separated by newlines, and the field differs by row so that every
        // field a category listing reads is covered.
        record.set(row[1], row[2]);
        book.records().append(record);
    }
    book.SetMark(0, favorite_mark_key, "1");
    book.SetMark(2, favorite_mark_key, "0");
    book.SetMark(2, selection_mark_key, "1");
    return book;
}

}  // namespace

TEST(ListingTest, EachKindListsItsRecordsInBookOrder)
{
    const BookDatabase book = small_book();
    Array<zstring> stew;
    // STEW appears in record 1's title and content only.
    stew.append("STEW");
    struct Case {
        const char* what;
        Listing listing;
        std::vector<unsigned> listed;
    };
    const Case cases[] = {
        {"all", Listing(), {0, 1, 2, 3}},
        {"favourites: a mark of \"0\" is none", Listing(ListingKind::favorites), {0}},
        {"selection", Listing(ListingKind::selection), {2}},
        {"words", Listing::Words(stew), {1}},
        {"a category from categories or cuisine", Listing::Category("Soups"), {0, 1}},
        {"a keyword", Listing::Category("Baking"), {3}},
        {"names match whole and exactly", Listing::Category("soup"), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ListRecords(book, c.listing), c.listed) << c.what;
}

TEST(ListingTest, AListingNarrowsWhatAnotherListed)
{
    const BookDatabase book = small_book();
    Array<zstring> salt;
    salt.append("salt");
    const std::vector<unsigned> soups = ListRecords(book, Listing::Category("Soups"));
    std::vector<unsigned> counts;
    // The last argument limits the listing to records 0 and 1 from soups, but the per-word counts
    // still cover all four records.
    EXPECT_EQ(ListRecords(book, Listing::Words(salt), nullptr, &counts, &soups),
              (std::vector<unsigned>{0, 1}));
    EXPECT_EQ(counts, std::vector<unsigned>{4}) << "counts are over the whole book";
    // Only the records listed are marked: the others are not on show.
    SearchMarks marks;
    // With a limit, only listed records get search marks, so record 2 has none.
    ListRecords(book, Listing::Words(salt), &marks, nullptr, &soups);
    EXPECT_NE(marks.words_of(1), nullptr);
    EXPECT_EQ(marks.words_of(2), nullptr);
    // An unsorted limit with a position past the book's four records is accepted; only record 0 is
    // both in it and a favourite.
    const std::vector<unsigned> out_of_order = {3, 0, 99};
    EXPECT_EQ(ListRecords(book, Listing(ListingKind::favorites), nullptr, nullptr, &out_of_order),
              std::vector<unsigned>{0});
}

TEST(ListingTest, TheCategoryIndexNamesEachCategoryOnceWithItsRecords)
{
    BookDatabase book = small_book();
    NameTaggedRecord twice;
    twice.set("TITLE", "PEA SOUP");
    // Surrounding spaces and the empty line are dropped, and Soups also appears in KEYWORDS, which
    // adds the record only once.
    twice.set("CATEGORIES", " Soups \n\nquick");
    twice.set("KEYWORDS", "Soups");
    book.records().append(twice);

    const CategoryIndex index(book);
    std::vector<std::pair<std::string, unsigned>> counts;
    for (const CategoryCount& category : index.counts()) {
        counts.emplace_back(category.name.str(), category.count);
        // For every category the index must give the same positions as a category listing.
        EXPECT_EQ(index.positions(category.name.str()), ListRecords(book, Listing::Category(category.name)))
            << "the index lists as the listing rule does: " << category.name.str();
    }
    const std::vector<std::pair<std::string, unsigned>> expected = {
        {"Baking", 1}, {"quick", 1}, {"Salads", 1}, {"Soups", 3}, {"Vegetarian", 1}, {"Winter", 1}};
    // quick sorts between Baking and Salads, so the ordering ignores case.
    EXPECT_EQ(counts, expected) << "a name in two fields of one record counts once; order ignores case";
    EXPECT_EQ(index.positions("Soups"), (std::vector<unsigned>{0, 1, 4}));
    // Lookups by name do not ignore case.
    EXPECT_TRUE(index.positions("soups").empty());

    BookDatabase plain;
    NameTaggedRecord page;
    page.set("TITLE", "SOUP");
    page.set("CONTENT", "<P>Categories: Soups</P>");
    plain.records().append(page);
    // A category written only in the content text does not count.
    EXPECT_TRUE(CategoryIndex(plain).counts().empty()) << "a book without the fields has none";
}
