/*
 * Checks bytes against the UTF-8 rules the window's decoder keeps, maps Windows-1252 bytes to
 * characters and back, and writes or reads single UTF-8 characters. shown_utf8 ties them together:
 * valid UTF-8 passes through as it is, and anything else is decoded byte by byte through
 * windows1252_char and re-encoded with append_utf8. utf8_char expects a sequence that
 * is_valid_utf8 has accepted.
 */
#include "text_encoding.h"

#include <cstdint>
#include <cstring>

namespace {

// Windows-1252 differs from Latin-1 only in 0x80..0x9F.
constexpr char16_t cp1252_high[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

bool continuation(unsigned char c)
{
    return (c & 0xC0) == 0x80;
}

}  // namespace

bool is_valid_utf8(std::string_view bytes)
{
    const auto* at = reinterpret_cast<const unsigned char*>(bytes.data());
    const unsigned char* const end = at + bytes.size();
    while (at < end) {
        // Plain ASCII, eight bytes at a time.
        if (end - at >= 8) {
            std::uint64_t eight;
            std::memcpy(&eight, at, 8);
            if ((eight & 0x8080808080808080ULL) == 0) {
                at += 8;
                continue;
            }
        }
        const unsigned char lead = *at;
        if (lead < 0x80) {
            ++at;
            continue;
        }
        std::size_t length = 0;
        unsigned char low = 0x80;  // the range of the second byte
        unsigned char high = 0xBF;
        // Leads 0x80..0xC1 and 0xF5..0xFF reach the last branch and fail, since C0 and C1 could
        // only start overlong two-byte forms.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            // Only the range of the second byte is narrowed: after E0 the bytes 80..9F would be
            // overlong, so "\xe0\x9f\xbf" fails while "\xe0\xa0\x80" passes.
            if (lead == 0xE0)
                low = 0xA0;  // no overlong form
            else if (lead == 0xED)
                high = 0x9F;  // no surrogate
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0)
                low = 0x90;
            else if (lead == 0xF4)
                high = 0x8F;  // nothing above U+10FFFF
        } else {
            return false;
        }
        // The length test comes first, so at[1] is read only when the whole sequence lies within
        // the bytes; "\xc3" alone fails here.
        if (static_cast<std::size_t>(end - at) < length || at[1] < low || at[1] > high)
            return false;
        for (std::size_t i = 2; i < length; ++i)
            if (!continuation(at[i]))
                return false;
        at += length;
    }
    return true;
}

char16_t windows1252_char(unsigned char byte)
{
    // Bytes outside 0x80..0x9F are the same number as their character; those inside are looked up
    // in the table.
    return byte >= 0x80 && byte < 0xA0 ? cp1252_high[byte - 0x80] : char16_t(byte);
}

bool windows1252_byte(char32_t c, unsigned char& byte)
{
    // The reverse of windows1252_char: characters that are their own byte first, then a linear
    // search of the 32 table entries, where the first match wins.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
        byte = static_cast<unsigned char>(c);
        return true;
    }
    for (unsigned i = 0; i < 32; ++i)
        if (cp1252_high[i] == c) {
            byte = static_cast<unsigned char>(0x80 + i);
            return true;
        }
    return false;
}

void append_utf8(std::string& bytes, char32_t c)
{
    // Example: U+00E8 gives 0xC0 | 3 = 0xC3, then 0x80 | 0x28 = 0xA8.
    if (c < 0x80) {
        bytes += static_cast<char>(c);
    } else if (c < 0x800) {
        bytes += static_cast<char>(0xC0 | (c >> 6));
        bytes += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        bytes += static_cast<char>(0xE0 | (c >> 12));
        bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        bytes += static_cast<char>(0xF0 | (c >> 18));
        bytes += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (c & 0x3F));
    }
}

char32_t utf8_char(std::string_view bytes, std::size_t at, std::size_t& length)
{
    const auto lead = static_cast<unsigned char>(bytes[at]);
    // The mask keeps the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three, 0x07
    // for four. C3 A8 gives (3 << 6) | 0x28 = U+00E8.
    length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i)
        c = (c << 6) | (static_cast<unsigned char>(bytes[at + i]) & 0x3F);
    return c;
}

std::string_view shown_utf8(std::string_view bytes, std::string& converted)
{
    // The returned view points into either the input or converted, so whichever it names must
    // outlive it.
    if (is_valid_utf8(bytes))
        return bytes;
    converted.clear();
    // Each Windows-1252 character takes one to three UTF-8 bytes, so the extra quarter is only a
    // starting size, not a bound.
    converted.reserve(bytes.size() + bytes.size() / 4);
    for (const char c : bytes)
        append_utf8(converted, windows1252_char(static_cast<unsigned char>(c)));
    return converted;
}
