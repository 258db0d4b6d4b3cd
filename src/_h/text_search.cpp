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

bool equal_at(const char* at, const char* word, std::size_t n, bool ignore_case)
{
    if (!ignore_case)
        return std::memcmp(at, word, n) == 0;
    for (std::size_t i = 0; i < n; ++i)
        if (fold(static_cast<unsigned char>(at[i])) != fold(static_cast<unsigned char>(word[i])))
            return false;
    return true;
}

}  // namespace

std::size_t find_text(const char* data, std::size_t size, const char* word, std::size_t word_size,
                      bool ignore_case)
{
    const std::size_t n = word_size;
    if (n == 0 || size < n)
        return std::string::npos;
    const std::size_t last_start = size - n;  // the last position a match can begin at
    std::size_t i = 0;

#if defined(__SSE2__)
    // Sixteen candidate positions at a time: a match needs the word's first
    // and last byte in place; only those positions are compared in full.
    // With ignore_case a letter is compared with its 0x20 bit set on both
    // sides; the few other bytes this lets through fail the full comparison.
    auto lane = [ignore_case](unsigned char c, __m128i& bit, __m128i& value) {
        const bool letter = ignore_case && fold(c) >= 'a' && fold(c) <= 'z';
        bit = _mm_set1_epi8(letter ? 0x20 : 0);
        value = _mm_set1_epi8(static_cast<char>(letter ? fold(c) : c));
    };
    __m128i first_bit, first_value, last_bit, last_value;
    lane(static_cast<unsigned char>(word[0]), first_bit, first_value);
    lane(static_cast<unsigned char>(word[n - 1]), last_bit, last_value);
    for (; i + 16 <= last_start + 1; i += 16) {
        const __m128i heads = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        const __m128i tails = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i + n - 1));
        const __m128i head_hit = _mm_cmpeq_epi8(_mm_or_si128(heads, first_bit), first_value);
        const __m128i tail_hit = _mm_cmpeq_epi8(_mm_or_si128(tails, last_bit), last_value);
        unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(_mm_and_si128(head_hit, tail_hit)));
        while (mask) {
            const unsigned bit = static_cast<unsigned>(__builtin_ctz(mask));
            if (equal_at(data + i + bit, word, n, ignore_case))
                return i + bit;
            mask &= mask - 1;
        }
    }
#endif
    for (; i <= last_start; ++i)
        if (equal_at(data + i, word, n, ignore_case))
            return i;
    return std::string::npos;
}

std::size_t find_text(const std::string& text, const std::string& word, std::size_t from, bool ignore_case)
{
    if (from > text.size())
        return std::string::npos;
    const std::size_t at = find_text(text.data() + from, text.size() - from, word.data(), word.size(), ignore_case);
    return at == std::string::npos ? at : from + at;
}
