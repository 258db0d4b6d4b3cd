#include "text_search.h"

#include <cstring>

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

}  // namespace

std::size_t find_either(const char* data, std::size_t size, const char* one, const char* other, std::size_t n)
{
    if (n == 0 || size < n)
        return std::string::npos;
    const std::size_t last_start = size - n;  // the last position a match can begin at
    std::size_t i = 0;

#if defined(__SSE2__)
    // Sixteen candidate positions at a time: a match needs one of the two
    // first bytes and one of the two last bytes in place; only those
    // positions are compared in full.
    const __m128i first_one = _mm_set1_epi8(one[0]);
    const __m128i first_other = _mm_set1_epi8(other[0]);
    const __m128i last_one = _mm_set1_epi8(one[n - 1]);
    const __m128i last_other = _mm_set1_epi8(other[n - 1]);
    for (; i + 16 <= last_start + 1; i += 16) {
        const __m128i heads = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        const __m128i tails = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i + n - 1));
        const __m128i head_hit = _mm_or_si128(_mm_cmpeq_epi8(heads, first_one), _mm_cmpeq_epi8(heads, first_other));
        const __m128i tail_hit = _mm_or_si128(_mm_cmpeq_epi8(tails, last_one), _mm_cmpeq_epi8(tails, last_other));
        unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(head_hit, tail_hit)));
        while (mask) {
            const unsigned bit = static_cast<unsigned>(__builtin_ctz(mask));
            if (equal_at(data + i + bit, one, other, n))
                return i + bit;
            mask &= mask - 1;
        }
    }
#endif
    for (; i <= last_start; ++i)
        if (equal_at(data + i, one, other, n))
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
