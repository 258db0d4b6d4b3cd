// Looking at text eight bytes at a time, as one number whose lowest byte is
// the first: a loop over a line then costs a few instructions per eight
// bytes, and one more step only for each byte it marks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "eight bytes are read as a little-endian number");

inline constexpr std::uint64_t high_bits = 0x8080808080808080ull;

// Up to eight bytes of the text from `at` (before its end) on; past its
// end, `padding`. Every copy is of eight bytes, one move and not a call.
inline std::uint64_t eight_bytes_at(std::string_view text, std::size_t at, unsigned char padding)
{
    const std::size_t left = text.size() - at;
    std::uint64_t eight;
    if (left >= 8) {
        std::memcpy(&eight, text.data() + at, 8);
        return eight;
    }
    const std::uint64_t pad = 0x0101010101010101ull * padding;
    if (text.size() >= 8) {
        // The text's last eight bytes, moved down so that `at` comes first.
        std::memcpy(&eight, text.data() + text.size() - 8, 8);
        return (eight >> (8 * (8 - left))) | (pad << (8 * left));
    }
    eight = pad;
    for (std::size_t i = 0; i < left; ++i) {
        const auto byte = static_cast<std::uint64_t>(static_cast<unsigned char>(text[at + i]));
        eight = (eight & ~(std::uint64_t{0xFF} << (8 * i))) | (byte << (8 * i));
    }
    return eight;
}

// The high bit of every byte of eight below 0x20, a control byte. A byte
// that is marked may mark a byte after it too, never the other way round, so
// a marked byte is looked at again.
inline std::uint64_t control_bytes(std::uint64_t eight)
{
    return (eight - 0x2020202020202020ull) & ~eight & high_bits;
}

// The marks of the eight bytes from `at` that stand before the text's end:
// a marked byte may mark the padding after it.
inline std::uint64_t marks_within(std::uint64_t marks, std::string_view text, std::size_t at)
{
    const std::size_t left = text.size() - at;
    return left >= 8 ? marks : marks & ((std::uint64_t{1} << (8 * left)) - 1);
}

// Where the first byte whose high bit is set in `marks` stands among the eight.
inline std::size_t first_marked(std::uint64_t marks)
{
    return static_cast<std::size_t>(__builtin_ctzll(marks)) / 8;
}
