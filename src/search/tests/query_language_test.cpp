// The query language against a small library: case, accents, word forms in
// the recipe's language, phrases, exclusion, fields, and title hits first.
#include "search_library.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// One library is built for the whole suite and shared by every test, so no test may change it.
class QueryLanguageTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        library_ = new SearchLibrary;
        library_->add_book("Desserts", 1,
                           {recipe("Crème Brûlée", "<p>Cream, sugar and egg yolks, baked in a water bath.</p>"),
                            recipe("Apple Pie", "<p>Baking apples with butter and cinnamon.</p>"),
                            recipe("Lemon Tart", "<p>Lemon curd in a sweet pastry with butter.</p>")});
        // Garlic Bread gives CATEGORIES one per line and INGREDIENTS as tab-separated lines; the
        // cases below show its untabbed first line "Bread" is not found by ingredient:, while
        // "baguette" and "garlic" are.
        library_->add_book("Mains", 2,
                           {recipe("LEMON CHICKEN", "<p>Roast the chicken with lemon and garlic.</p>"),
                            recipe("Tomato Soup", "<p>Ripe tomatoes, onion and basil.</p>"),
                            recipe("Chicken Curry", "<p>Chicken, curry paste, coconut milk, lemon grass, lemon zest, lemon juice and more lemon.</p>"),
                            {{"TITLE", "Garlic Bread"},
                             {"CONTENT", "<p>Bread with garlic butter.</p>"},
                             {"CATEGORIES", "Starters\nItalian"},
                             {"INGREDIENTS", "Bread\n1\t\tbaguette\n2\ttbsp\tbutter\n3\t\tgarlic cloves"}}});
        // The two French recipes check French word forms ("pomme" finds "pommes") and folding of œ
        // and accents ("oeufs", "gateau").
        library_->add_book("Cuisine", 3,
                           {{{"TITLE", "Tarte aux pommes"}, {"CONTENT", "<p>Des pommes et du beurre.</p>"},
                             {"LANGUAGE", "fr"}},
                            {{"TITLE", "Gâteau au chocolat"}, {"CONTENT", "<p>Chocolat noir, œufs, beurre.</p>"},
                             {"LANGUAGE", "fr-CA"}}});
        // All three books are new, so each is indexed.
        ASSERT_EQ(library_->Update().indexed, 3u);
    }
    static void TearDownTestSuite()
    {
        delete library_;
        library_ = nullptr;
    }

    // Sorting lets cases that ignore rank compare as sets.
    static std::vector<std::string> sorted(std::vector<std::string> titles)
    {
        std::sort(titles.begin(), titles.end());
        return titles;
    }

    static SearchLibrary* library_;
};

SearchLibrary* QueryLanguageTest::library_ = nullptr;

TEST_F(QueryLanguageTest, FindsWhatCooksMean)
{
    // Every plain word is required ("lemon butter" finds only the tart), though a small word like
    // "of" is not. A phrase needs its words side by side ("lemon garlic" finds nothing, "chicken
    // with lemon" does). A minus leaves out a word or phrase. Field prefixes search only that
    // field, and ingredient: does not reach the page ("ingredient:lemon" finds nothing).
    const struct {
        const char* query;
        std::vector<std::string> found;
    } cases[] = {
        {"creme brulee", {"Crème Brûlée"}},
        {"CRÈME", {"Crème Brûlée"}},
        {"tomatoes", {"Tomato Soup"}},
        {"tomato", {"Tomato Soup"}},
        {"baking", {"Apple Pie", "Crème Brûlée"}},
        {"bake", {"Apple Pie", "Crème Brûlée"}},
        {"lemon butter", {"Lemon Tart"}},
        {"tart of lemon", {"Lemon Tart"}},
        {"\"lemon chicken\"", {"LEMON CHICKEN"}},
        {"\"chicken with lemon\"", {"LEMON CHICKEN"}},
        {"\"lemon garlic\"", {}},
        {"chicken -curry", {"LEMON CHICKEN"}},
        {"chicken -\"curry paste\"", {"LEMON CHICKEN"}},
        {"title:garlic", {"Garlic Bread"}},
        {"title:\"garlic bread\"", {"Garlic Bread"}},
        {"title:lemon -title:tart", {"LEMON CHICKEN"}},
        {"category:italian", {"Garlic Bread"}},
        {"ingredient:baguette", {"Garlic Bread"}},
        {"ingredient:garlic", {"Garlic Bread"}},
        {"ingredient:bread", {}},
        {"ingredient:lemon", {}},
        {"pomme", {"Tarte aux pommes"}},
        {"oeufs", {"Gâteau au chocolat"}},
        {"gateau", {"Gâteau au chocolat"}},
        {"beurre", {"Gâteau au chocolat", "Tarte aux pommes"}},
        {"nothing-like-this", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sorted(library_->Find(c.query)), sorted(c.found)) << c.query;
}

// SearchLibrary::Find turns a refusal into "!" and the message. An empty query and a lone empty
// phrase both count as no word, and a query of minus words alone gets its own message.
TEST_F(QueryLanguageTest, AQueryThatAsksForNothingIsRefused)
{
    const struct {
        std::string query;
        const char* message;
    } cases[] = {
        {"", "!Type a word to look for."},
        {"  \"\" ", "!Type a word to look for."},
        {"-butter", "!Type a word to look for: a word with a minus only leaves recipes out."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(library_->Find(c.query), std::vector<std::string>{c.message}) << c.query;
    std::string many;
    // This builds 65 distinct words, one over the limit.
    for (int n = 0; n < 65; ++n)
        many += "w" + std::to_string(n) + " ";
    EXPECT_EQ(library_->Find(many), std::vector<std::string>{"!A query may hold at most 64 words."});
    // Small words alone are looked for.
    EXPECT_EQ(library_->Find("the"), std::vector<std::string>{"LEMON CHICKEN"});
}

// With "lemon", the two title hits come first whatever their order, and Chicken Curry follows even
// though its page says lemon four times.
TEST_F(QueryLanguageTest, TitleHitsComeFirstThenRelevance)
{
    // The recipes with "lemon" in their title first, whatever the rest.
    const std::vector<std::string> found = library_->Find("lemon");
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(sorted({found[0], found[1]}), sorted({"LEMON CHICKEN", "Lemon Tart"}));
    EXPECT_EQ(found[2], "Chicken Curry");
    // Both words in the title before one.
    EXPECT_EQ(library_->Find("lemon chicken"), (std::vector<std::string>{"LEMON CHICKEN", "Chicken Curry"}));
    EXPECT_EQ(library_->Find("garlic"), (std::vector<std::string>{"Garlic Bread", "LEMON CHICKEN"}));
    // Fewer asked for: the best of every book together, counted in all.
    EXPECT_EQ(sorted(library_->Find("lemon", 2)), sorted({"LEMON CHICKEN", "Lemon Tart"}));
    // Results asks for up to 100, so all three matches are counted.
    EXPECT_EQ(library_->Results("lemon").found, 3u);
}

// Position 1 is the second record of Mains, and the stem "tomato" comes from "tomatoes".
TEST_F(QueryLanguageTest, AHitSaysItsBookAndPosition)
{
    const LibraryResults results = library_->Results("tomatoes");
    ASSERT_EQ(results.hits.size(), 1u);
    EXPECT_EQ(results.hits[0].book_title.str(), "Mains");
    EXPECT_EQ(results.hits[0].icon_number, 2);
    EXPECT_EQ(results.hits[0].position, 1u);
    EXPECT_EQ(results.found, 1u);
    EXPECT_EQ(results.books_searched, 3u);
    EXPECT_EQ(results.books, 3u);
    EXPECT_TRUE(results.stems.count("tomato"));
}

// An up-to-date but empty library refuses every query.
TEST(EmptyLibraryTest, SaysTheLibraryHoldsNoBook)
{
    SearchLibrary library;
    library.Update();
    EXPECT_EQ(library.Find("butter"), std::vector<std::string>{"!The library holds no book."});
}

}  // namespace
