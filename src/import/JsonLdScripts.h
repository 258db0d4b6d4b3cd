// The JSON-LD of a web page, found fast: the text of every script element
// whose type is "application/ld+json" (its letters in any case, perhaps
// written with entities). Comments and other scripts and style sheets are
// passed over whole.
#pragma once

#include <string_view>
#include <vector>

std::vector<std::string_view> json_ld_scripts(std::string_view page);

// Where the word (given in lower case) stands in the text from `from` on,
// ASCII letter case aside; npos when nowhere. For short texts, or a word
// that starts with a byte other than a letter.
std::size_t find_ignoring_case(std::string_view text, std::string_view lower_word, std::size_t from = 0);
// Whether the word stands in the text in small or in capital letters: fast
// on a whole page.
bool holds_word(std::string_view text, std::string_view lower_word);
