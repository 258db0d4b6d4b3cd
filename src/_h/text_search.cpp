#include "text_search.h"

#include <cstring>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

unsigned char fold(unsigned char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 32) : c;
}

bool equal_at(const char* at, const char* one, const char* other, std::size_t n)
{
    if (one == other)
        return std::memcmp(at, one, n) == 0;
    for (std::size_t i = 0; i < n; ++i)
        if (at[i] != one[i] && at[i] != other[i])
            return false;
    return true;
}

// Words up to this size are folded on the stack.
constexpr std::size_t short_word = 64;

#if defined(__SSE2__)
// The byte values a match must hold at its first and at its last byte, each
// in every lane.
struct Ends {
    __m128i first_one;
    __m128i first_other;
    __m128i last_one;
    __m128i last_other;
};

// One bit for each of the sixteen positions from `at` whose first and last
// bytes could begin and end a match. With only one form, the other form's
// comparisons are left out.
template <bool two_forms>
unsigned candidates(const char* at, std::size_t n, const Ends& ends)
{
    const __m128i heads = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    const __m128i tails = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + n - 1));
    __m128i head_hit = _mm_cmpeq_epi8(heads, ends.first_one);
    __m128i tail_hit = _mm_cmpeq_epi8(tails, ends.last_one);
    if constexpr (two_forms) {
        head_hit = _mm_or_si128(head_hit, _mm_cmpeq_epi8(heads, ends.first_other));
        tail_hit = _mm_or_si128(tail_hit, _mm_cmpeq_epi8(tails, ends.last_other));
    }
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(head_hit, tail_hit)));
}

// The first candidate of the mask, from `at` on, that is a match.
std::size_t first_match(unsigned mask, const char* data, std::size_t at, const char* one, const char* other,
                        std::size_t n)
{
    for (; mask; mask &= mask - 1) {
        const std::size_t candidate = at + static_cast<unsigned>(__builtin_ctz(mask));
        if (equal_at(data + candidate, one, other, n))
            return candidate;
    }
    return std::string::npos;
}

// Thirty-two candidate positions at a time, then sixteen, from i on while a
// whole step fits before last_start; only the candidates are compared in
// full. Moves i past the positions it has looked at.
template <bool two_forms>
std::size_t scan(const char* data, std::size_t last_start, const char* one, const char* other, std::size_t n,
                 std::size_t& i)
{
    const Ends ends{_mm_set1_epi8(one[0]), _mm_set1_epi8(other[0]), _mm_set1_epi8(one[n - 1]),
                    _mm_set1_epi8(other[n - 1])};
    for (; i + 32 <= last_start + 1; i += 32) {
        const unsigned mask =
            candidates<two_forms>(data + i, n, ends) | candidates<two_forms>(data + i + 16, n, ends) << 16;
        const std::size_t found = first_match(mask, data, i, one, other, n);
        if (found != std::string::npos)
            return found;
    }
    for (; i + 16 <= last_start + 1; i += 16) {
        const std::size_t found = first_match(candidates<two_forms>(data + i, n, ends), data, i, one, other, n);
        if (found != std::string::npos)
            return found;
    }
    return std::string::npos;
}
#endif

}  // namespace

std::size_t find_either(const char* data, std::size_t size, const char* one, const char* other, std::size_t n)
{
    if (n == 0 || size < n)
        return std::string::npos;
    const std::size_t last_start = size - n;  // the last position a match can begin at
    std::size_t i = 0;
#if defined(__SSE2__)
    const std::size_t found = one == other ? scan<false>(data, last_start, one, other, n, i)
                                           : scan<true>(data, last_start, one, other, n, i);
    if (found != std::string::npos)
        return found;
#endif
    for (; i <= last_start; ++i)
        if ((data[i] == one[0] || data[i] == other[0]) && equal_at(data + i, one, other, n))
            return i;
    return std::string::npos;
}

std::size_t find_text(const char* data, std::size_t size, const char* word, std::size_t word_size,
                      bool ignore_case)
{
    if (!ignore_case)
        return find_either(data, size, word, word, word_size);
    // The word's small letters, and its capitals.
    char small_buffer[2 * short_word];
    std::string large_buffer;
    char* small = small_buffer;
    if (word_size > short_word) {
        large_buffer.resize(2 * word_size);
        small = large_buffer.data();
    }
    char* capital = small + word_size;
    for (std::size_t i = 0; i < word_size; ++i) {
        const unsigned char c = fold(static_cast<unsigned char>(word[i]));
        small[i] = static_cast<char>(c);
        capital[i] = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    }
    return find_either(data, size, small, capital, word_size);
}

std::size_t find_text(const std::string& text, const std::string& word, std::size_t from, bool ignore_case)
{
    if (from > text.size())
        return std::string::npos;
    const std::size_t at = find_text(text.data() + from, text.size() - from, word.data(), word.size(), ignore_case);
    return at == std::string::npos ? at : from + at;
}
