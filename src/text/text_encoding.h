// The two character sets record bytes are shown in, told apart as the
// window tells them apart: bytes that form valid UTF-8 are UTF-8, anything
// else is Windows-1252.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

enum class TextEncoding { utf8, windows1252 };

// Valid as the UTF-8 decoder of the window takes it: no overlong forms, no
// surrogates, nothing above U+10FFFF, no sequence cut short.
bool is_valid_utf8(std::string_view bytes);
inline TextEncoding shown_encoding(std::string_view bytes)
{
    return is_valid_utf8(bytes) ? TextEncoding::utf8 : TextEncoding::windows1252;
}

// The character a Windows-1252 byte stands for. Each of the five bytes the
// code page leaves undefined stands for the control character of the same
// number.
char16_t windows1252_char(unsigned char byte);
// The Windows-1252 byte of a character; false when the code page has none.
bool windows1252_byte(char32_t c, unsigned char& byte);

void append_utf8(std::string& bytes, char32_t c);
// The bytes as UTF-8, read in the encoding they are shown in: valid UTF-8 as
// it is (no copy is made), anything else from Windows-1252 into `converted`.
std::string_view shown_utf8(std::string_view bytes, std::string& converted);
// The character that starts at `at` in valid UTF-8, and how many bytes it
// takes.
char32_t utf8_char(std::string_view bytes, std::size_t at, std::size_t& length);
