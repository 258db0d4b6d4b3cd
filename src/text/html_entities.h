// The character entities of HTML that recipe pages use: the HTML 4 set, the
// common fractions and numeric references.
#pragma once

#include <string_view>

// The character of an entity name, as it stands between "&" and ";":
// "eacute", "#233", "#xE9". A numeric reference to no character (0, a
// surrogate, above U+10FFFF) stands for U+FFFD; 0 when the name is unknown
// or no number.
char32_t html_entity_code(std::string_view name);
