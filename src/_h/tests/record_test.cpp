/*
 * Tests the name-tagged record: its stream form, an element count followed by length-prefixed
 * names and values; lookups, removal and search; edits of a stored form in place; and reads from
 * cut or hostile streams. It also checks UsrCrypt scrambling, whole and in pieces, and the
 * scrambled form that SafeNameTaggedRecord writes and reads back, including a block that is cut
 * short. Allocation probes bound the memory taken by a large value and by a huge claimed element
 * count.
 */
#include "allocation_probe.h"
#include "crypt.h"
#include "memory_stream.h"
#include "name_tagged_record.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// The qualified call skips any override of write, so a SafeNameTaggedRecord also yields its plain,
// unscrambled form here.
std::string stream_form(const NameTaggedRecord& record)
{
    std::ostringstream out;
    record.NameTaggedRecord::write(out);
    return out.str();
}

}  // namespace

TEST(RecordTest, StreamFormOfTheSoupRecord)
{
    NameTaggedRecord r;
    r.set("TITLE", "Soup");
    r.set("CONTENT", "<p>Hot</p>");
    const std::string bytes = stream_form(r);
    // 37 = "4 " (2) + "5 TITLE" (7) + "4 Soup" (6) + "7 CONTENT" (9) + "10 <p>Hot</p>" (13).
    EXPECT_EQ(bytes, "4 5 TITLE4 Soup7 CONTENT10 <p>Hot</p>");
    EXPECT_EQ(bytes.size(), 37u);
    EXPECT_EQ(stream_form(NameTaggedRecord()), "0 ");
    NameTaggedRecord empty_value;
    empty_value.set("A", "");
    EXPECT_EQ(stream_form(empty_value), "2 1 A0 ");
}

TEST(RecordTest, SetGetRemoveAndContains)
{
    NameTaggedRecord r;
    r.set("TITLE", "A");
    r.set("TITLE", "B");
    // Setting TITLE a second time replaces its value; the count of 2 covers the name and the value
    // as separate items.
    EXPECT_EQ(r.item_count(), 2u);
    zstring value("unchanged");
    // Names are matched case-sensitively: a miss returns -1 and leaves the out value untouched, a
    // hit returns 0.
    EXPECT_EQ(r.get("title", value), -1);
    EXPECT_EQ(value.str(), "unchanged");
    EXPECT_EQ(r.get("TITLE", value), 0);
    EXPECT_EQ(value.str(), "B");

    NameTaggedRecord xy;
    xy.set("x", "1");
    xy.set("y", "2");
    xy.remove("x");
    xy.remove("missing");
    // Removing "x" drops its name and its value, and removing an absent name changes nothing, so
    // only y's two items remain.
    EXPECT_EQ(xy.item_count(), 2u);
    EXPECT_EQ(xy.get("y", value), 0);
    EXPECT_EQ(value.str(), "2");

    NameTaggedRecord salt;
    salt.set("TITLE", "Salt");
    salt.set("CONTENT", "a pinch of Salt");
    // The search is case-sensitive and never matches an empty word; with 1 a TITLE match alone
    // does not count, as only_title shows, while the CONTENT value does.
    EXPECT_FALSE(salt.contains("salt", 0));
    EXPECT_TRUE(salt.contains("Salt", 0));
    EXPECT_TRUE(salt.contains("Salt", 1));
    EXPECT_FALSE(salt.contains("", 0));
    NameTaggedRecord only_title;
    only_title.set("TITLE", "Salt");
    EXPECT_FALSE(only_title.contains("Salt", 1));
}

TEST(RecordTest, SetEditsTheStoredFormInPlace)
{
    // Each case reads a stored form, sets one field, and expects the lengths and the element count
    // to be rewritten around the new value.
    const struct {
        const char* before;  // a stored form
        const char* name;
        const char* value;
        const char* after;
    } cases[] = {
        {"4 5 TITLE1 A7 CONTENT1 x", "TITLE", "Longer", "4 5 TITLE6 Longer7 CONTENT1 x"},
        {"4 5 TITLE6 Longer7 CONTENT1 x", "TITLE", "", "4 5 TITLE0 7 CONTENT1 x"},
        {"4 5 TITLE1 A7 CONTENT1 x", "CONTENT", "0123456789", "4 5 TITLE1 A7 CONTENT10 0123456789"},
        // A damaged record's last name without its value gets one.
        {"3 1 A1 B1 C", "C", "v", "4 1 A1 B1 C1 v"},
        // The element count gains a digit.
        {"8 1 a0 1 b0 1 c0 1 d0 ", "e", "5", "10 1 a0 1 b0 1 c0 1 d0 1 e1 5"},
    };
    for (const auto& c : cases) {
        std::istringstream in(c.before);
        NameTaggedRecord r;
        r.read(in);
        r.set(c.name, c.value);
        EXPECT_EQ(stream_form(r), c.after) << c.before << " + " << c.name;
    }
}

TEST(RecordTest, SettingALargeValueHoldsItOnceMore)
{
    // 8u << 20 is 8 MiB; the peak must stay below 1.25 times that, whether the field is added or
    // replaced.
    const zstring large(std::string(8u << 20, 'x'));
    for (const bool replacing : {false, true}) {
        NameTaggedRecord r;
        r.set("TITLE", "Soup");
        if (replacing)
            r.set("CONTENT", "old");
        std::size_t peak = 0;
        {
            AllocationProbe probe;
            r.set("CONTENT", large);
            peak = probe.peak_in_use();
        }
        EXPECT_LT(peak, large.length() + large.length() / 4) << (replacing ? "replacing" : "adding");
        std::string_view value;
        ASSERT_TRUE(r.value("CONTENT", value));
        EXPECT_EQ(value, large.str());
    }
}

TEST(RecordTest, EveryByteValueRoundTripsAndAShortStreamKeepsWhatWasRead)
{
    std::string all;
    // Lengths, not separators, bound each element, so every byte from 1 to 255, a tab in a name
    // and CRLF with digits in a value all survive a write and a read.
    for (int b = 1; b < 256; ++b)
        all += static_cast<char>(b);
    NameTaggedRecord r;
    r.set("\tBEST", "1");
    r.set(".hm.", zstring(all));
    r.set("CONTENT", "12 34\r\n");
    r.set_record_index(9);
    std::istringstream in(stream_form(r));
    NameTaggedRecord back;
    back.read(in);
    EXPECT_EQ(stream_form(back), stream_form(r));
    // The record index is not part of the stream form, so a record that is read back has index 0.
    EXPECT_EQ(back.record_index(), 0u);

    // The stream ends inside the value "Sou": read keeps only the whole TITLE name and leaves the
    // stream failed.
    std::istringstream cut("4 5 TITLE4 Sou");
    back.read(cut);
    EXPECT_FALSE(stream_ok(cut));
    ASSERT_EQ(back.item_count(), 1u);
    EXPECT_EQ(back.item(0), "TITLE");
}

TEST(RecordTest, AHugeElementCountDoesNotAllocateForIt)
{
    // The count claims 4294967295 elements but only two follow; read keeps those two instead of
    // reserving room for the count, and the stream ends in failure.
    std::istringstream in("4294967295 1 A1 B");
    NameTaggedRecord r;
    r.read(in);
    EXPECT_EQ(r.item_count(), 2u);
    EXPECT_FALSE(stream_ok(in));
}

TEST(CryptTest, KeysAndRoundTripsForEveryKeyLength)
{
    EXPECT_EQ(StdCrypt01().key(), std::string("\x5A\x13\x6E\x2F\x0E\x47\x1C\x75\x09\x3B\x58"));
    // An empty key is replaced by fixed_key().
    EXPECT_EQ(UsrCrypt("").key(), fixed_key());
    EXPECT_EQ(UsrCrypt("k").key(), "k");

    std::string original;
    for (int i = 0; i < 1000; ++i)
        original += static_cast<char>(i * 7);
    std::string key;
    for (int length = 1; length <= 40; ++length) {
        key += static_cast<char>(0x20 + length * 3);
        UsrCrypt crypt(key.c_str());
        std::string bytes = original;
        crypt.scramble(&bytes[0], bytes.size());
        EXPECT_NE(bytes, original);
        // Each scrambled byte is the original plus the key byte at the same position modulo the
        // key length, minus 0x33, wrapping at 256; with the one-byte key 0x23 every byte drops by
        // 0x10.
        for (std::size_t i = 0; i < 37; ++i)
            EXPECT_EQ(static_cast<unsigned char>(bytes[i]),
                      static_cast<unsigned char>(original[i] + key[i % key.size()] - 0x33))
                << "length " << length << " byte " << i;
        crypt.unscramble(&bytes[0], bytes.size());
        EXPECT_EQ(bytes, original) << "key length " << length;
    }
}

TEST(CryptTest, ScramblingInPiecesEqualsOneRun)
{
    std::string original;
    for (int i = 0; i < 5000; ++i)
        original += static_cast<char>(i * 13 + 5);
    for (const char* key : {"k", "own key", "a key longer than eight bytes"}) {
        const UsrCrypt crypt(key);
        std::string whole = original;
        crypt.scramble(&whole[0], whole.size());
        for (std::size_t piece : {1u, 7u, 64u, 999u}) {
            std::string pieces = original;
            for (std::size_t at = 0; at < pieces.size(); at += piece)
                crypt.scramble(&pieces[at], std::min(piece, pieces.size() - at), at);
            EXPECT_EQ(pieces, whole) << key << ", pieces of " << piece;
        }
    }
}

TEST(SafeRecordTest, ScrambledFormReadsBackEvenWithZeroBytes)
{
    // Try values until one scrambles to a zero byte.
    for (int v = 1; v < 256; ++v) {
        SafeNameTaggedRecord r;
        r.set("TITLE", "Soup");
        r.set("X", zstring(std::string(3, static_cast<char>(v))));
        std::string bytes;
        {
            StringOutputStream out(bytes);
            r.write(out);
        }
        std::ostringstream plain;
        r.NameTaggedRecord::write(plain);
        const std::string prefix = std::to_string(plain.str().size()) + " ";
        ASSERT_EQ(bytes.compare(0, prefix.size(), prefix), 0);
        if (bytes.find('\0') == std::string::npos)
            continue;
        MemoryInputStream in(bytes.data(), bytes.size());
        SafeNameTaggedRecord back;
        back.read(in);
        EXPECT_EQ(stream_form(back), stream_form(r));
        // One value that scrambles to a zero byte is enough; if none of the 255 tries does, the
        // test fails below.
        return;
    }
    FAIL() << "no value scrambled to a zero byte";
}

TEST(SafeRecordTest, RecordTagIsFixed)
{
    // Pins record_tag() to fixed bytes, so any change to the tag makes this test fail.
    EXPECT_EQ(record_tag().str(),
              "\x0B\x60\x4F\x5A\x82\x5E\x99\x90\x18\x98\x10\x30\x28\x30\x2C\x96\x23\x93\x0C\x79\x5E\x77\x93");
}

TEST(SafeRecordTest, AShortScrambledBlockGivesTheFieldsThatAreWhole)
{
    SafeNameTaggedRecord r;
    r.set("TITLE", "Soup");
    r.set("CONTENT", "<p>Hot</p>");
    std::string bytes;
    {
        StringOutputStream out(bytes);
        r.write(out);
    }
    // Cut inside the CONTENT value.
    bytes.resize(bytes.size() - 3);
    MemoryInputStream in(bytes.data(), bytes.size());
    SafeNameTaggedRecord back;
    // The OLD field is gone after the read, so read drops earlier fields; the three items left are
    // TITLE, Soup and CONTENT.
    back.set("OLD", "x");
    back.read(in);
    EXPECT_FALSE(stream_ok(in));
    ASSERT_EQ(back.item_count(), 3u);
    EXPECT_EQ(back.item(1), "Soup");
    EXPECT_EQ(back.item(2), "CONTENT");
}
