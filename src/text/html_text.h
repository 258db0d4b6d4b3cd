// The two pieces of HTML that the program's text handling knows: tags and
// character entities.
#pragma once

#include "zstring.h"

#include <cstddef>

// Drops every open and close character and whatever stands from an open
// character to the next close character. Runs do not nest, a close
// character outside any run is dropped too, and an open character with no
// close character after it drops the rest of the text.
zstring remove_between(const zstring& text, char open, char close);

// The longest character entity: "&", ten name characters, ";".
constexpr std::size_t longest_entity = 12;

// The length of the character entity that starts at pos: "&", one to ten
// letters, digits or "#", then ";". 0 when none starts there. Works on bytes
// and on UTF-16 code units alike.
template <typename Char>
std::size_t entity_length(const Char* text, std::size_t size, std::size_t pos)
{
    constexpr std::size_t longest_name = longest_entity - 2;
    if (pos >= size || text[pos] != Char('&'))
        return 0;
    auto name_char = [](Char c) {
        return (c >= Char('a') && c <= Char('z')) || (c >= Char('A') && c <= Char('Z'))
               || (c >= Char('0') && c <= Char('9')) || c == Char('#');
    };
    std::size_t end = pos + 1;
    while (end < size && end - pos - 1 < longest_name && name_char(text[end]))
        ++end;
    if (end == pos + 1 || end >= size || text[end] != Char(';'))
        return 0;
    return end + 1 - pos;
}
