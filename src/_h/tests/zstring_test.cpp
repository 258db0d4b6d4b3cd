/*
 * Checks zstring and the C-string helpers beside it: the counted, plain and zero-terminated stream
 * forms, comparison order with the string end after every byte, search with and without ASCII case
 * folding, in-place edits, and the rule that a zero byte cuts the text. Each case compares exact
 * bytes, positions or stream state.
 */
#include "zstring.h"

#include "memory_stream.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// The counted form of s as text: length, one space, then the bytes.
std::string counted(const zstring& s)
{
    std::ostringstream out;
    s.write_stream(out);
    return out.str();
}

}  // namespace

TEST(ZstringStream, CountedFormsOfPairsAndEmptyText)
{
    std::ostringstream out;
    n_stream("TITLE").write(out);
    n_stream("Soup").write(out);
    EXPECT_EQ(out.str(), "5 TITLE4 Soup");
    EXPECT_EQ(counted(""), "0 ");
    EXPECT_EQ(counted("a b"), "3 a b");

    // A zero count leaves the stream good and still replaces the old text.
    std::istringstream in("0 ");
    zstring s("junk");
    s.read_stream(in);
    EXPECT_TRUE(s.empty());
    EXPECT_TRUE(stream_ok(in));
}

TEST(ZstringStream, ReadStreamSkipsLeadingBlanksAndDropsTheSeparator)
{
    // Blanks before the count are skipped and the one byte after it, "\n" here, is dropped; the
    // twelve bytes taken keep their space and carriage return.
    std::istringstream in("  12\nabcdef ghij\rtail");
    zstring s;
    s.read_stream(in);
    EXPECT_EQ(s.str(), "abcdef ghij\r");
    std::istringstream inner("3 a b");
    s.read_stream(inner);
    EXPECT_EQ(s.str(), "a b");
}

TEST(ZstringStream, ShortOrMissingCountsFailTheStream)
{
    // Each input has no digits, stops short of the bytes it promises, or counts past 32 bits
    // (99999999999 exceeds 4294967295); each must fail and clear the text.
    for (const char* bytes : {"", "x", "5", "5 abc", "99999999999 a"}) {
        std::istringstream in(bytes);
        zstring s("keep");
        s.read_stream(in);
        EXPECT_FALSE(stream_ok(in)) << bytes;
        EXPECT_TRUE(s.empty()) << bytes;
    }
}

TEST(ZstringStream, PlainAndZeroTerminatedForms)
{
    std::ostringstream out;
    zstring("ab").write(out);
    zstring("cd").write_string(out);
    EXPECT_EQ(out.str(), std::string("abcd\0", 5));

    std::istringstream in("  first second");
    zstring word;
    word.read(in);
    EXPECT_EQ(word.str(), "first");
    word.read(in);
    EXPECT_EQ(word.str(), "second");
    // At the end of input with no word left, fail is set beside eof and the text is empty.
    word.read(in);
    EXPECT_TRUE(word.empty());
    EXPECT_FALSE(stream_ok(in));
}

TEST(ZstringCompare, StringEndSortsAfterEveryByte)
{
    struct Case { const char* a; const char* b; int flag; int want; };
    // With flag 0, "ABC" sorts before "abc" as 65 is below 97, and "\xE9" before "a" because 0xE9
    // is negative as a signed byte; an empty string sorts last.
    const Case cases[] = {
        {"Apple", "Apple Pie", 0, 1},  {"", "x", 0, 1},      {"x", "", 0, -1},
        {"", "", 0, 0},                {"ABC", "abc", 1, 0}, {"ABC", "abc", 0, -1},
        {"abc", "ab", 0, -1},          {"\xE9", "a", 0, -1}, {"b", "a", 0, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ci_strcmp(c.a, c.b, c.flag), c.want) << c.a << " vs " << c.b;
    EXPECT_TRUE(zstring("b") > zstring("a"));
    // operator> holds for equal strings: it tests greater than or equal.
    EXPECT_TRUE(zstring("a") > zstring("a"));
    EXPECT_FALSE(zstring("a") > zstring("b"));
}

TEST(ZstringSearch, FindAndCharacterSearch)
{
    EXPECT_EQ(ci_strstr("abc", "", 0), nullptr);
    EXPECT_EQ(ci_strstr("", "", 1), nullptr);
    const char* hay = "Salt and salt";
    EXPECT_EQ(ci_strstr(hay, "SALT", 1), hay);
    EXPECT_EQ(ci_strstr(hay, "salt", 0), hay + 9);
    EXPECT_EQ(ci_strchr(hay, 'A', 1), hay + 1);
    EXPECT_EQ(ci_strchr(hay, '\0', 0), nullptr);

    const zstring s("hello");
    EXPECT_EQ(s.find("l"), 2u);
    EXPECT_EQ(s.find("l", 3), 3u);
    EXPECT_EQ(s.find("L", 0, 1), 2u);
    // Past sixteen bytes the search takes its vector path; the start counts
    // there too, and no byte past ASCII is folded.
    const zstring long_text("Salt and pepper, salt and \xC9PICE, SALT");
    EXPECT_EQ(long_text.find("salt", 1, 1), 17u);
    EXPECT_EQ(long_text.find("salt", 18, 1), 33u);
    // From 18 only the capital "SALT" at 33 is left, so an exact search fails.
    EXPECT_EQ(long_text.find("salt", 18, 0), zstring::npos);
    EXPECT_EQ(long_text.find("\xE9pice", 0, 1), zstring::npos);
    EXPECT_EQ(ci_strstr(long_text.c_str(), "\xC9pice", 1), long_text.c_str() + 26);
    EXPECT_EQ(s.find("h", 5), zstring::npos);
    EXPECT_EQ(s.find(""), zstring::npos);
    EXPECT_EQ(zstring().find("a"), zstring::npos);
    EXPECT_EQ(s.find_last('l'), 3u);
    EXPECT_EQ(s.find_last('z'), zstring::npos);

    char text[] = "abc";
    EXPECT_STREQ(strrev(text), "cba");
}

TEST(ZstringEdit, ReplaceSubstrStripAndCase)
{
    zstring a("aaa");
    EXPECT_EQ(a.replace("a", "aa"), 3u);
    EXPECT_EQ(a.str(), "aaaaaa");
    zstring spaces("a     b");
    // Matches do not overlap and inserted text is not searched again: five spaces give two matches
    // and one left over, so three remain.
    spaces.replace("  ", " ");
    EXPECT_EQ(spaces.str(), "a   b");
    zstring mixed("Salt SALT salt");
    EXPECT_EQ(mixed.remove_pattern("salt", 1), 3u);
    EXPECT_EQ(mixed.str(), "  ");
    zstring none;
    EXPECT_EQ(none.replace("a", "b"), 0u);

    EXPECT_EQ(zstring("hello").substr(2, zstring::npos).str(), "llo");
    EXPECT_TRUE(zstring("hello").substr(9, 1).empty());
    EXPECT_EQ(zstring("hello").substr(1, 2).str(), "el");

    zstring padded("  x  ");
    EXPECT_EQ(padded.strip(strip_leading, ' '), 2u);
    EXPECT_EQ(padded.str(), "x  ");
    zstring blank("   ");
    EXPECT_EQ(blank.strip(strip_both, ' '), 3u);
    EXPECT_TRUE(blank.empty());

    zstring white("a\tb\xE9\x7F");
    EXPECT_TRUE(white.mkwhite());
    EXPECT_EQ(white.str(), "a b\xE9 ");
    zstring plain("a b");
    EXPECT_FALSE(plain.mkwhite());

    zstring upper("caf\xC3\xA9 b");
    // The result is the length, 7, not the count of changed letters; the two bytes past ASCII
    // stay.
    EXPECT_EQ(upper.to_upper(), 7u);
    EXPECT_EQ(upper.str(), "CAF\xC3\xA9 B");
}

TEST(ZstringBytes, NoZeroByteEverGetsIn)
{
    zstring s("ab\0cd", 5);
    EXPECT_EQ(s.length(), 2u);
    EXPECT_EQ(zstring(std::string("ab\0cd", 5)).str(), "ab");
    s.append('\0');
    EXPECT_EQ(s.length(), 2u);
    const std::string bytes("3 x\0y", 5);
    MemoryInputStream in(bytes.data(), bytes.size());
    s.read_stream(in);
    EXPECT_EQ(s.str(), "x");
    EXPECT_EQ(leading_number("  12abc"), 12);
    EXPECT_EQ(leading_number("abc"), 0);
    EXPECT_EQ(leading_number("-3"), -3);
}
