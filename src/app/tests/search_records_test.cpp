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
    const unsigned count = 9001;
    for (unsigned n = 0; n < count; ++n) {
        NameTaggedRecord record;
        record.set("TITLE", zstring(("Recipe " + std::to_string(n)).c_str()));
        record.set("CONTENT", n % 3 == 0 ? "A pinch of Salt and salt" : "Plain water");
        records.append(record);
    }
    SearchMarks marks;
    std::vector<char> listed;
    SearchRecords(records, words_of({"salt", "water"}), listed, marks);
    ASSERT_EQ(listed.size(), count);
    for (unsigned n = 0; n < count; ++n) {
        EXPECT_TRUE(listed[n]) << n;
        ASSERT_EQ(marks_of(marks, n), std::vector<std::string>{n % 3 == 0 ? "salt" : "water"}) << n;
    }

    // A record found again keeps its marks and adds the new words after them;
    // one that is skipped loses its marks.
    SearchRecords(records, words_of({"pinch", "Recipe 1"}), listed, marks);
    for (unsigned n = 0; n < count; ++n) {
        const bool one = std::to_string(n).rfind('1', 0) == 0;
        ASSERT_EQ(static_cast<bool>(listed[n]), n % 3 == 0 || one) << n;
        std::vector<std::string> expected;
        if (listed[n])
            expected.push_back(n % 3 == 0 ? "salt" : "water");
        if (n % 3 == 0)
            expected.push_back("pinch");
        if (one)
            expected.push_back("Recipe 1");
        ASSERT_EQ(marks_of(marks, n), expected) << n;
    }

    SearchRecords(records, words_of({"pepper"}), listed, marks);
    for (unsigned n = 0; n < count; ++n) {
        ASSERT_FALSE(listed[n]) << n;
        ASSERT_EQ(marks.words_of(n), nullptr) << n;
    }
}
