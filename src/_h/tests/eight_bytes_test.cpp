/*
 * Checks the eight-byte window helpers. eight_bytes_at packs text starting at an offset into a
 * 64-bit word, first byte lowest, with a fill byte past the end. control_bytes marks the control
 * bytes in such a word, and first_marked gives the position of the lowest mark. marks_within drops
 * marks that lie past the end of the text.
 */
#include "eight_bytes.h"

#include <gtest/gtest.h>

#include <string>

TEST(EightBytesTest, TakesTheBytesFromWhereAskedAndPadsPastTheEnd)
{
    // Every start in texts shorter and longer than eight bytes, against the
    // bytes put together one by one.
    const std::string all = "abcdefghijklmnopq\x80\xFF\x01";
    for (std::size_t size = 1; size <= all.size(); ++size) {
        const std::string_view text(all.data(), size);
        for (std::size_t at = 0; at < size; ++at) {
            std::uint64_t expected = 0;
            for (std::size_t i = 0; i < 8; ++i) {
                // Byte i of the window fills bits 8i to 8i+7. For "abc" at 1, the word's low bytes
                // are 'b' and 'c', and six '.' follow.
                const unsigned char byte = at + i < size ? static_cast<unsigned char>(text[at + i]) : '.';
                expected |= static_cast<std::uint64_t>(byte) << (8 * i);
            }
            EXPECT_EQ(eight_bytes_at(text, at, '.'), expected) << "size " << size << ", at " << at;
        }
    }
}

TEST(EightBytesTest, MarksEveryControlByteAndFindsTheFirst)
{
    // The control bytes sit at positions 1, 3 and 7. The space at 5 and the ' ' padding are not
    // marked.
    const std::string text = "a\tb\nc d\r";
    const std::uint64_t marks = control_bytes(eight_bytes_at(text, 0, ' '));
    EXPECT_EQ(first_marked(marks), 1u);
    std::string found;
    // rest & (rest - 1) clears the lowest mark, so the positions come out in rising order, giving
    // "137".
    for (std::uint64_t rest = marks; rest != 0; rest &= rest - 1)
        found += std::to_string(first_marked(rest));
    EXPECT_EQ(found, "137");
}

TEST(EightBytesTest, MarksStopAtTheTextsEnd)
{
    // A control byte last: its borrow marks the padding after it too.
    for (const std::string& text : {std::string("ab\x01", 3), std::string("abcdefghij\x00", 11)}) {
        // The window starts at the last multiple of eight not past the size: 3 gives 0, 11 gives
        // 8.
        const std::size_t at = text.size() / 8 * 8;
        const std::uint64_t marks = marks_within(control_bytes(eight_bytes_at(text, at, ' ')), text, at);
        ASSERT_NE(marks, 0u) << text.size();
        EXPECT_EQ(at + first_marked(marks), text.size() - 1);
        // A word with only one mark left has no bit set past the final control byte.
        EXPECT_EQ(marks & (marks - 1), 0u) << "a mark past the end, size " << text.size();
    }
}
