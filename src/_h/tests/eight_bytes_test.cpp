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
                const unsigned char byte = at + i < size ? static_cast<unsigned char>(text[at + i]) : '.';
                expected |= static_cast<std::uint64_t>(byte) << (8 * i);
            }
            EXPECT_EQ(eight_bytes_at(text, at, '.'), expected) << "size " << size << ", at " << at;
        }
    }
}

TEST(EightBytesTest, MarksEveryControlByteAndFindsTheFirst)
{
    const std::string text = "a\tb\nc d\r";
    const std::uint64_t marks = control_bytes(eight_bytes_at(text, 0, ' '));
    EXPECT_EQ(first_marked(marks), 1u);
    std::string found;
    for (std::uint64_t rest = marks; rest != 0; rest &= rest - 1)
        found += std::to_string(first_marked(rest));
    EXPECT_EQ(found, "137");
}
