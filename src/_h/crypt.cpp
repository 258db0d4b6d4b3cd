#include "crypt.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// Adds pattern[j] (mod 256) to each byte, with j running over the pattern
// again and again. Eight bytes at a time without carries between them.
// The first byte takes key position offset.
void add_key_pattern(char* bytes, std::size_t count, const std::string& key, bool subtract, std::size_t offset)
{
    const std::size_t length = key.size();
    std::vector<unsigned char> delta(length);
    for (std::size_t j = 0; j < length; ++j) {
        const unsigned add = static_cast<unsigned char>(key[(offset + j) % length]) + 256u - 0x33u;
        delta[j] = static_cast<unsigned char>(subtract ? 256u - (add & 0xFFu) : add);
    }
    // One pattern of eight key lengths lines up with whole 64-bit words.
    std::vector<std::uint64_t> words(length);
    for (std::size_t w = 0; w < length; ++w) {
        unsigned char b[8];
        for (std::size_t k = 0; k < 8; ++k)
            b[k] = delta[(w * 8 + k) % length];
        std::memcpy(&words[w], b, 8);
    }
    const std::size_t block = length * 8;
    constexpr std::uint64_t high = 0x8080808080808080ull;
    std::size_t i = 0;
    for (; i + block <= count; i += block) {
        for (std::size_t w = 0; w < length; ++w) {
            std::uint64_t a;
            std::memcpy(&a, bytes + i + w * 8, 8);
            const std::uint64_t b = words[w];
            a = ((a & ~high) + (b & ~high)) ^ ((a ^ b) & high);
            std::memcpy(bytes + i + w * 8, &a, 8);
        }
    }
    for (std::size_t j = 0; i < count; ++i, ++j)
        bytes[i] = static_cast<char>(static_cast<unsigned char>(bytes[i]) + delta[j % length]);
}

}  // namespace

const std::string& fixed_key()
{
    static const std::string key("\x5A\x13\x6E\x2F\x0E\x47\x1C\x75\x09\x3B\x58", 11);
    return key;
}

const std::string& default_book_key()
{
    static const std::string key("\x4D\x6F\x72\x61\x09\x56\x65\x6E\x74\x0B", 10);
    return key;
}

StdCrypt01::StdCrypt01()
    : key_(fixed_key())
{
}

void StdCrypt01::scramble(char* bytes, std::size_t count, std::size_t offset) const
{
    add_key_pattern(bytes, count, key_, false, offset);
}

void StdCrypt01::unscramble(char* bytes, std::size_t count) const
{
    add_key_pattern(bytes, count, key_, true, 0);
}

UsrCrypt::UsrCrypt(const char* candidate)
{
    if (candidate && *candidate)
        key_ = candidate;
}
