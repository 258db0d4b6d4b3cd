// The search over a whole book, large enough to be shared out among threads.
#include "SearchWords.h"

#include <gtest/gtest.h>

TEST(SearchRecords, ALargeBookIsSearchedAndMarkedRecordByRecord)
{
    Array<NameTaggedRecord> records;
    const unsigned count = 9001;
    for (unsigned n = 0; n < count; ++n) {
        records[n].set("TITLE", zstring(("Recipe " + std::to_string(n)).c_str()));
        records[n].set("CONTENT", n % 3 == 0 ? "A pinch of Salt and salt" : "Plain water");
        if (n % 3 == 1)
            records[n].set(highlight_field, "old marks");  // from an earlier search
    }
    Array<zstring> words;
    words[0] = "salt";
    words[1] = "water";
    std::vector<char> listed;
    SearchRecords(records, words, listed);

    ASSERT_EQ(listed.size(), count);
    const std::string marked_salt = "A pinch of <b><FONT COLOR=\"#0000ff\">Salt</FONT></b> and "
                                    "<b><FONT COLOR=\"#0000ff\">salt</FONT></b>";
    const std::string marked_water = "Plain <b><FONT COLOR=\"#0000ff\">water</FONT></b>";
    for (unsigned n = 0; n < count; ++n) {
        EXPECT_TRUE(listed[n]) << n;
        zstring marks;
        records[n].get(highlight_field, marks);
        // A record that had marks keeps them as the base for the new ones.
        const std::string expected = n % 3 == 0 ? marked_salt : n % 3 == 1 ? "old marks" : marked_water;
        ASSERT_EQ(marks.str(), expected) << n;
    }

    words.clear();
    words[0] = "pepper";
    SearchRecords(records, words, listed);
    for (unsigned n = 0; n < count; ++n) {
        ASSERT_FALSE(listed[n]) << n;
        ASSERT_FALSE(records[n].has(highlight_field)) << n;
    }
}
