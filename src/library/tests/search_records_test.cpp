// The search over a whole book, large enough to be shared out among threads,
// and the marks it leaves.
#include "SearchWords.h"

#include <gtest/gtest.h>

namespace {

Array<zstring> words_of(std::initializer_list<const char*> list)
{
    Array<zstring> words;
    for (const char* word : list)
        words.append(zstring(word));
    return words;
}

// The words marked on record n in the order they were added, or an empty list when the record has
// no marks.
std::vector<std::string> marks_of(const SearchMarks& marks, unsigned n)
{
    std::vector<std::string> words;
    if (const std::vector<zstring>* list = marks.words_of(n))
        for (const zstring& word : *list)
            words.push_back(word.str());
    return words;
}

}  // namespace

TEST(SearchRecords, ALargeBookIsSearchedRecordByRecordAndMarksAccumulate)
{
    RecordList records;
    // Every third record (0, 3, ... 9000) holds salt, 3001 of them, and the other 6000 hold water.
    // This gives the expected counts.
    const unsigned count = 9001;
    for (unsigned n = 0; n < count; ++n) {
        NameTaggedRecord record;
        record.set("TITLE", zstring(("Recipe " + std::to_string(n)).c_str()));
        // "Salt and salt" checks that the default search ignores case and marks a word once per
        // record.
        record.set("CONTENT", n % 3 == 0 ? "A pinch of Salt and salt" : "Plain water");
        records.append(record);
    }
    SearchMarks marks;
    SearchOutcome outcome;
    ASSERT_TRUE(SearchRecords(records, words_of({"salt", "water"}), {}, marks, outcome));
    ASSERT_EQ(outcome.listed.size(), count);
    // Counts are per search word, and count the records holding that word, not the times it
    // occurs.
    EXPECT_EQ(outcome.counts, (std::vector<unsigned>{3001, 6000}));
    for (unsigned n = 0; n < count; ++n) {
        EXPECT_EQ(outcome.listed[n], n);
        ASSERT_EQ(marks_of(marks, n), std::vector<std::string>{n % 3 == 0 ? "salt" : "water"}) << n;
    }

    // A record found again keeps its marks and adds the new words after them;
    // one that is skipped loses its marks.
    SearchRecords(records, words_of({"pinch", "Recipe 1"}), {}, marks, outcome);
    // Flags, by record number, the records listed by the second search.
    std::vector<char> listed(count, 0);
    for (const unsigned n : outcome.listed)
        listed[n] = 1;
    for (unsigned n = 0; n < count; ++n) {
        // "Recipe 1" is in the title exactly when n's digits start with 1: 10 and 1999 match, 21
        // does not.
        const bool one = std::to_string(n).rfind('1', 0) == 0;
        ASSERT_EQ(static_cast<bool>(listed[n]), n % 3 == 0 || one) << n;
        std::vector<std::string> expected;
        // A mark from the first search survives only on a record listed again. Each new word found
        // is added after it, in search-word order.
        if (listed[n])
            expected.push_back(n % 3 == 0 ? "salt" : "water");
        if (n % 3 == 0)
            expected.push_back("pinch");
        if (one)
            expected.push_back("Recipe 1");
        ASSERT_EQ(marks_of(marks, n), expected) << n;
    }

    // No record holds pepper, so none is listed and every record's marks are removed.
    SearchRecords(records, words_of({"pepper"}), {}, marks, outcome);
    EXPECT_TRUE(outcome.listed.empty());
    for (unsigned n = 0; n < count; ++n)
        ASSERT_EQ(marks.words_of(n), nullptr) << n;
}

TEST(SearchRecords, MatchAllWordsListsAndMarksOnlyRecordsWithEveryWord)
{
    RecordList records;
    for (const char* content : {"salt and pepper", "salt", "Pepper and SALT", "pepper"}) {
        NameTaggedRecord record;
        record.set("CONTENT", content);
        records.append(record);
    }
    const struct {
        SearchOptions options;
        std::vector<unsigned> listed;
        std::vector<unsigned> counts;
    } cases[] = {
        {{true, false}, {0, 1, 3}, {2, 2}},
        {{true, true}, {0}, {2, 2}},
        {{false, false}, {0, 1, 2, 3}, {3, 3}},
        {{false, true}, {0, 2}, {3, 3}},
    };
    for (const auto& c : cases) {
        SearchMarks marks;
        SearchOutcome outcome;
        SearchRecords(records, words_of({"salt", "pepper"}), c.options, marks, outcome);
        EXPECT_EQ(outcome.listed, c.listed) << c.options.match_case << c.options.match_all;
        EXPECT_EQ(outcome.counts, c.counts) << c.options.match_case << c.options.match_all;
        // A record that holds only some of the words is not listed, so it has no marks.
        EXPECT_EQ(marks.words_of(1) != nullptr, !c.options.match_all);
    }
}

TEST(SearchRecords, AStoppedSearchLeavesTheMarksAsTheyWere)
{
    RecordList records;
    NameTaggedRecord record;
    record.set("CONTENT", "salt");
    for (int n = 0; n < 10000; ++n)
        records.append(record);
    SearchMarks marks;
    SearchOutcome outcome;
    SearchRecords(records, words_of({"salt"}), {}, marks, outcome);
    // The stop flag is already set, so the search gives up at once and returns false.
    const std::atomic<bool> stop{true};
    EXPECT_FALSE(SearchRecords(records, words_of({"pepper"}), {}, marks, outcome, &stop));
    // The marks from the salt search stay as they were, down to the last record.
    EXPECT_EQ(marks_of(marks, 9999), std::vector<std::string>{"salt"});
}
