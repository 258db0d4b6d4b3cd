// Finding a word in text quickly: a search lists tens of thousands of
// recipes and marks every word on each of them, and every string search of
// the program with a case flag comes here.
#pragma once

#include <cstddef>
#include <string>

// Offset of the first occurrence of the word in the size bytes at text, or
// std::string::npos. With ignore_case, ASCII 'A'..'Z' match 'a'..'z' and no
// other byte is folded. An empty word is never found. Zero bytes are bytes
// like any other.
std::size_t find_text(const char* text, std::size_t size, const char* word, std::size_t word_size,
                      bool ignore_case);
// The same from the offset `from` on; the result counts from the start.
std::size_t find_text(const std::string& text, const std::string& word, std::size_t from, bool ignore_case);

// Offset of the first place where each of n bytes of the text equals the
// byte of `one` or of `other` at the same place: two forms of a word, for
// instance its small and its capital letters. npos when there is none or n
// is 0.
std::size_t find_either(const char* text, std::size_t size, const char* one, const char* other, std::size_t n);
