// A search word as it is looked for in text of one character set. The word
// is what the user typed, in UTF-8; a Windows-1252 text is searched for its
// Windows-1252 bytes, so the word is found where the page shows it.
#pragma once

#include "text_encoding.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class WordPattern {
public:
    // A pattern that finds nothing.
    WordPattern() = default;
    // With ignore_case, each letter also matches its other case where that
    // is a single letter of the same number of bytes in the encoding (so
    // "crème" finds "CRÈME", while "ß" finds only itself). Bytes that are
    // not valid UTF-8 are taken as they are, with only ASCII letters folded.
    // A word the encoding cannot write finds nothing.
    WordPattern(std::string_view word, TextEncoding encoding, bool ignore_case);

    bool empty() const { return form_.empty(); }
    // The bytes an occurrence covers.
    std::size_t size() const { return form_.size(); }
    // Offset of the first occurrence at or after `from`, or npos.
    std::size_t find(std::string_view text, std::size_t from = 0) const;

private:
    // Whether an occurrence found byte by byte holds one case of each
    // character whole.
    bool whole_characters(const char* at) const;

    // The word as typed, and with each letter in its other case; equal
    // where a byte has no other case.
    std::string form_;
    std::string other_form_;
    bool folds_ = false;
    // Characters whose two cases differ in more than one byte: byte by
    // byte, their bytes could mix into a third character.
    struct Span {
        std::size_t from;
        std::size_t size;
    };
    std::vector<Span> mixed_;
};
