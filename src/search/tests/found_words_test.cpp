// The words of a page that a library search found, as the page writes them.
#include "FoundWords.h"
#include "LibraryQuery.h"
#include "name_tagged_record.h"

#include <gtest/gtest.h>

namespace {

// Parses the query for English and French, then collects the words that FoundWords takes from the
// record's title and page for the parsed stems. LANGUAGE is set only when one is given.
std::vector<std::string> found(const char* query, const char* title, const char* content, const char* language = nullptr)
{
    NameTaggedRecord record;
    record.set("TITLE", title);
    record.set("CONTENT", content);
    if (language)
        record.set("LANGUAGE", language);
    LibraryQuery parsed;
    zstring message;
    EXPECT_TRUE(parsed.Parse(query, {"en", "fr"}, message)) << query;
    std::vector<std::string> words;
    for (const zstring& word : FoundWords(record.view(), parsed.stems()))
        words.push_back(word.str());
    return words;
}

// "cream" is excluded, so it is not marked; the words of a phrase are marked one by one even where
// the phrase is absent; "pomme" comes through French word forms; "Tomato" and "tomato" both come
// back, as written.
TEST(FoundWordsTest, EveryFormOfTheWordsAsWritten)
{
    EXPECT_EQ(found("tomatoes", "Tomato Soup", "<p>Ripe tomatoes, one tomato.</p>"),
              (std::vector<std::string>{"tomatoes", "Tomato", "tomato"}));
    EXPECT_EQ(found("creme -cream", "Crème Brûlée", "<p>CRÈME, cream</p>"),
              (std::vector<std::string>{"Crème", "CRÈME"}));
    EXPECT_EQ(found("\"lemon tart\"", "Lemon Tart", "<p>lemons</p>"),
              (std::vector<std::string>{"lemons", "Lemon", "Tart"}));
    EXPECT_EQ(found("pommes", "Tarte", "<p>Une pomme</p>", "fr"), (std::vector<std::string>{"pomme"}));
    EXPECT_EQ(found("baking", "Pie", "<p>Bake it; baked.</p>"), (std::vector<std::string>{"baked", "Bake"}));
}

}  // namespace
