/*
 * Tests Array and CompArray through their public calls. Reading or writing past the end grows the
 * array with empty elements. Insert, remove, clear and reserve keep the count and the spare room
 * consistent. Inserting one of the array's own elements stays correct while storage moves. Sorting
 * with a Comparator gives ascending order that keeps equal elements in input order. A death test
 * stops on hyper_safe(false).
 */
#include "array.h"
#include "name_tagged_record.h"
#include "zstring.h"

#include <gtest/gtest.h>

namespace {

// Returns 1 only when a sorts strictly after b, so equal strings give 0.
struct AtLeast : Comparator<zstring> {
    int compare(const zstring& a, const zstring& b) const override { return a > b ? 1 : 0; }
};

// Looks at the first byte alone, and equal first bytes also give 1, so "a1" and "a2" must keep
// their input order only through the sort itself.
struct FirstByteAtLeast : Comparator<zstring> {
    int compare(const zstring& a, const zstring& b) const override { return a[0] >= b[0] ? 1 : 0; }
};

}  // namespace

TEST(ArrayTest, AccessPastTheEndExtends)
{
    Array<zstring> a;
    EXPECT_EQ(a.count(), 0u);
    EXPECT_GE(a.spare(), 1u);
    // Index 5 on an empty array grows it to six elements, and indexes 0 to 4 hold empty strings.
    a[5] = "six";
    EXPECT_EQ(a.count(), 6u);
    EXPECT_TRUE(a[0].empty());
    EXPECT_EQ(a[5].str(), "six");
}

TEST(ArrayTest, InsertRemoveClearReserve)
{
    Array<zstring> a;
    a.insert("b", 0);
    a.insert("a", 0);
    // Position 3 is past the count of 2, so index 2 is filled with an empty string and the count
    // becomes 4.
    a.insert("d", 3);
    EXPECT_EQ(a.count(), 4u);
    EXPECT_EQ(a[0].str(), "a");
    EXPECT_EQ(a[1].str(), "b");
    EXPECT_TRUE(a[2].empty());
    a.remove(2);
    // An index past the end is expected to change nothing, so the count stays at 3.
    a.remove(10);
    EXPECT_EQ(a.count(), 3u);
    EXPECT_EQ(a[2].str(), "d");
    a.reserve(50);
    EXPECT_GE(a.spare(), 50u);
    EXPECT_EQ(a.count(), 3u);
    a.clear();
    EXPECT_EQ(a.count(), 0u);
    EXPECT_GE(a.spare(), 1u);
    for (unsigned i = 0; i < 1000; ++i)
        a.insert(zstring("x"), 0);
    EXPECT_EQ(a.count(), 1000u);
}

TEST(ArrayTest, InsertingAnOwnElementSurvivesGrowth)
{
    // Each insert below may move the storage the inserted element lives in.
    Array<zstring> a;
    a[0] = "first";
    for (unsigned i = 0; i < 300; ++i) {
        // The argument refers into the array's own storage, which the insert may reallocate, and
        // each pass adds two copies: 1 + 2 × 300 = 601.
        a.insert(a[0], 0);
        a.insert(a[a.count() - 1], a.count());
    }
    ASSERT_EQ(a.count(), 601u);
    for (const zstring& s : a)
        EXPECT_EQ(s.str(), "first");

    NameTaggedRecord r;
    r.set("A", "value");
    for (unsigned i = 0; i < 20; ++i)
        r.set(zstring(std::to_string(i).c_str()), zstring(std::string(r.item(1))));
    zstring last;
    // "A" and "value" take items 0 and 1, and name i lands at item 2 + 2i, so "19" is at 40.
    EXPECT_EQ(r.get("19", last), 40);
    EXPECT_EQ(last.str(), "value");
}

TEST(ArrayTest, SortIsAscendingAndKeepsEqualElementsInOrder)
{
    CompArray<zstring> a;
    for (const char* s : {"pie", "cake", "ab", "abc", "pie", "Pie"})
        a.append(zstring(s));
    a.sort(AtLeast());
    std::vector<std::string> got;
    for (const zstring& s : a)
        got.push_back(s.str());
    // The string end sorts after every byte, so "abc" comes before "ab".
    EXPECT_EQ(got, (std::vector<std::string>{"Pie", "abc", "ab", "cake", "pie", "pie"}));

    CompArray<zstring> b;
    for (const char* s : {"b2", "a1", "b1", "a2"})
        b.append(zstring(s));
    b.sort(FirstByteAtLeast());
    std::vector<std::string> order;
    for (const zstring& s : b)
        order.push_back(s.str());
    EXPECT_EQ(order, (std::vector<std::string>{"a1", "a2", "b2", "b1"}));
}

TEST(ArrayDeathTest, GrowthOutsideTheGrowthStepStops)
{
    EXPECT_DEATH(hyper_safe(false), "hyper_safe");
}
