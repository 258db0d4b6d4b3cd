// Recipe and query text as the library index compares it: letter case and
// accents do not count, so "creme brulee" finds "Crème Brûlée".
#pragma once

#include "text_encoding.h"

#include <string>
#include <string_view>

// UTF-8 text with every letter in lower case and without its accents; what
// a decomposition keeps whole is spelled out ("œ" gives "oe", "ß" "ss").
std::string folded_text(std::string_view utf8);

// Appends the folded text of record bytes shown in that encoding. With
// html, every tag stands for a space and a character entity for its
// character, as a page shows them.
void append_folded(std::string& out, std::string_view bytes, TextEncoding encoding, bool html);
