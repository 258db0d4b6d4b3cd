#include "crypt.h"

#include <cstring>
#include <vector>

namespace {

// Sixteen bytes added lane by lane, wrapping; GCC and Clang map this to one
// SIMD addition where the machine has one.
typedef unsigned char Lanes __attribute__((vector_size(16)));

// Adds pattern[j] (mod 256) to each byte, with j running over the pattern
// again and again. The first byte takes key position offset.
void add_key_pattern(char* bytes, std::size_t count, const std::string& key, bool subtract, std::size_t offset)
{
    const std::size_t length = key.size();
    std::vector<unsigned char> delta(length);
    for (std::size_t j = 0; j < length; ++j) {
        const unsigned add = static_cast<unsigned char>(key[(offset + j) % length]) + 256u - 0x33u;
        delta[j] = static_cast<unsigned char>(subtract ? 256u - (add & 0xFFu) : add);
    }
    // One pattern of sixteen key lengths lines up with whole lane groups.
    std::vector<Lanes> pattern(length);
    for (std::size_t w = 0; w < length; ++w)
        for (std::size_t k = 0; k < sizeof(Lanes); ++k)
            pattern[w][k] = delta[(w * sizeof(Lanes) + k) % length];
    const std::size_t block = length * sizeof(Lanes);
    std::size_t i = 0;
    for (; i + block <= count; i += block) {
        for (std::size_t w = 0; w < length; ++w) {
            Lanes lanes;
            std::memcpy(&lanes, bytes + i + w * sizeof(Lanes), sizeof(Lanes));
            lanes += pattern[w];
            std::memcpy(bytes + i + w * sizeof(Lanes), &lanes, sizeof(Lanes));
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

void StdCrypt01::unscramble(char* bytes, std::size_t count, std::size_t offset) const
{
    add_key_pattern(bytes, count, key_, true, offset);
}

UsrCrypt::UsrCrypt(const char* candidate)
{
    if (candidate && *candidate)
        key_ = candidate;
}
