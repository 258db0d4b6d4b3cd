// The two pieces of HTML that the program's text handling knows: tags and
// character entities.
#pragma once

#include "zstring.h"

#include <cstddef>
#include <string>
#include <string_view>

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

// Where the script or style element whose opening tag starts at `pos` ends:
// just after the ">" of its closing tag, or at `size` when it never closes.
// 0 when none opens there: "<script" or "<style" (any letter case) followed
// by ">", "/" or white space. Its text is program code, never page text.
// Works on bytes and on UTF-16 code units alike.
template <typename Char>
std::size_t script_element_end(const Char* text, std::size_t size, std::size_t pos)
{
    const auto lower = [](Char c) { return c >= Char('A') && c <= Char('Z') ? Char(c - 'A' + 'a') : c; };
    // Whether the name stands at `at`, letter case aside.
    const auto name_at = [&](std::size_t at, std::string_view name) {
        if (size - at < name.size())
            return false;
        for (std::size_t i = 0; i < name.size(); ++i)
            if (lower(text[at + i]) != Char(name[i]))
                return false;
        return true;
    };
    const auto ends_name = [](Char c) {
        return c == Char('>') || c == Char('/') || c == Char(' ') || c == Char('\t') || c == Char('\n') ||
               c == Char('\r') || c == Char('\f');
    };
    if (pos >= size || text[pos] != Char('<'))
        return 0;
    for (const std::string_view name : {std::string_view("script"), std::string_view("style")}) {
        const std::size_t after = pos + 1 + name.size();
        if (!name_at(pos + 1, name) || (after < size && !ends_name(text[after])))
            continue;
        const auto left = [&](const Char* at) { return size - static_cast<std::size_t>(at - text); };
        for (const Char* open = text + after; (open = std::char_traits<Char>::find(open, left(open), Char('<')));
             ++open) {
            const std::size_t at = static_cast<std::size_t>(open - text);
            if (at + 1 < size && text[at + 1] == Char('/') && name_at(at + 2, name)) {
                const Char* close = std::char_traits<Char>::find(open, left(open), Char('>'));
                return close ? static_cast<std::size_t>(close - text) + 1 : size;
            }
        }
        return size;
    }
    return 0;
}

// The text without its script and style elements.
zstring remove_script_elements(const zstring& text);
