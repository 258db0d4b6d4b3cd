// Finding a word in record text quickly: a search lists tens of thousands of
// recipes and marks every word on each of them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Position of the first occurrence of word in text at or after from, or
// std::string::npos. With ignore_case, ASCII 'A'..'Z' match 'a'..'z' and no
// other byte is folded. An empty word is never found.
std::size_t find_text(std::string_view text, std::string_view word, std::size_t from, bool ignore_case);
