#include "dos_code_page.h"

#include "eight_bytes.h"
#include "text_encoding.h"

#include <array>
#include <cstdint>
#include <iconv.h>

namespace {

bool is_ascii_letter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

// Accented letters of the DOS code page that Windows-1252 does not have as
// letters: Ç ü é â ä à å ç ê ë è ï ì Å É ô ö ò û ù ÿ Ö á í ó ú ñ Ñ.
bool is_dos_letter(unsigned char c)
{
    switch (c) {
    case 0x80: case 0x81: case 0x82: case 0x83: case 0x84: case 0x85: case 0x86: case 0x87:
    case 0x88: case 0x89: case 0x8A: case 0x8B: case 0x8D: case 0x8F: case 0x90: case 0x93:
    case 0x94: case 0x95: case 0x96: case 0x97: case 0x98: case 0x99: case 0xA0: case 0xA1:
    case 0xA2: case 0xA3: case 0xA4: case 0xA5:
        return true;
    default:
        return false;
    }
}

// Windows-1252 quotes, dashes, dots and the trade mark, which stand against a
// letter at the edge of a word: read as DOS letters only inside one.
bool is_windows_punctuation(unsigned char c)
{
    return c == 0x84 || c == 0x85 || c == 0x93 || c == 0x94 || c == 0x96 || c == 0x97 || c == 0x99;
}

// A number before `at`, perhaps with a space between.
bool after_number(std::string_view line, std::size_t at)
{
    if (at > 0 && line[at - 1] == ' ')
        --at;
    return at > 0 && is_digit(line[at - 1]);
}

// The UTF-8 of each byte from 0x80 up, from the system's converter.
const std::array<std::string, 128>& dos_table()
{
    static const std::array<std::string, 128> table = [] {
        std::array<std::string, 128> utf8;
        const iconv_t converter = ::iconv_open("UTF-8", "CP437");
        for (unsigned byte = 0x80; byte <= 0xFF; ++byte) {
            char in = static_cast<char>(byte);
            char out[8];
            char* in_at = &in;
            char* out_at = out;
            std::size_t in_left = 1;
            std::size_t out_left = sizeof out;
            if (converter != reinterpret_cast<iconv_t>(-1) &&
                ::iconv(converter, &in_at, &in_left, &out_at, &out_left) != static_cast<std::size_t>(-1))
                utf8[byte - 0x80].assign(out, out_at);
            else
                utf8[byte - 0x80] = "\xEF\xBF\xBD";  // the replacement character
        }
        if (converter != reinterpret_cast<iconv_t>(-1))
            ::iconv_close(converter);
        return utf8;
    }();
    return table;
}

}  // namespace

void CodePageSigns::add(std::string_view line)
{
    bool checked_utf8 = false;
    // Eight bytes at a time; only the bytes from 0x80 up are looked at.
    for (std::size_t at = 0; at < line.size(); at += 8) {
        for (std::uint64_t high = eight_bytes_at(line, at, 0) & high_bits; high != 0; high &= high - 1) {
            if (!checked_utf8) {
                utf8_ = utf8_ && is_valid_utf8(line);
                checked_utf8 = true;
            }
            const std::size_t c_at = at + first_marked(high);
            const auto c = static_cast<unsigned char>(line[c_at]);
            const bool letter_before = c_at > 0 && is_ascii_letter(line[c_at - 1]);
            const bool letter_after = c_at + 1 < line.size() && is_ascii_letter(line[c_at + 1]);
            if (is_dos_letter(c) && (is_windows_punctuation(c) ? letter_before && letter_after
                                                               : letter_before || letter_after))
                ++dos_;
            else if (c == 0xF8 && after_number(line, c_at))
                ++dos_;
            else if (c >= 0xC0 && c != 0xE1 && (letter_before || letter_after))
                ++windows_;
            else if ((c == 0xB0 || (c >= 0xBC && c <= 0xBE)) && after_number(line, c_at))
                ++windows_;
        }
    }
}

std::string dos_to_utf8(std::string_view bytes)
{
    const std::array<std::string, 128>& table = dos_table();
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 8);
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80)
            out += c;
        else
            out += table[byte - 0x80];
    }
    return out;
}
