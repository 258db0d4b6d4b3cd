// The fast word search against the plain definition, on texts made to hold
// many near misses at every alignment.
#include "text_search.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

std::size_t reference_find(const std::string& text, const std::string& word, std::size_t from, bool ignore_case)
{
    auto fold = [&](char c) { return ignore_case && c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    if (word.empty())
        return std::string::npos;
    for (std::size_t i = from; i + word.size() <= text.size(); ++i) {
        std::size_t k = 0;
        while (k < word.size() && fold(text[i + k]) == fold(word[k]))
            ++k;
        if (k == word.size())
            return i;
    }
    return std::string::npos;
}

TEST(TextSearch, AgreesWithThePlainSearchEverywhere)
{
    // A tiny alphabet with both cases and two bytes past ASCII, so partial
    // matches are everywhere.
    const char alphabet[] = {'a', 'A', 'b', 'B', '[', '\xc1', '\xe1'};
    std::uint32_t state = 12345;
    auto next = [&] { return state = state * 1103515245u + 12345u, (state >> 16) % sizeof alphabet; };
    for (int round = 0; round < 400; ++round) {
        std::string text;
        const std::size_t length = static_cast<std::size_t>(round % 70);
        for (std::size_t i = 0; i < length; ++i)
            text += alphabet[next()];
        std::string word;
        const std::size_t word_length = 1 + static_cast<std::size_t>(round % 5);
        for (std::size_t i = 0; i < word_length; ++i)
            word += alphabet[next()];
        for (std::size_t from : {std::size_t(0), std::size_t(1), length / 2, length, length + 3})
            for (bool ignore_case : {false, true})
                ASSERT_EQ(find_text(text, word, from, ignore_case), reference_find(text, word, from, ignore_case))
                    << "text " << text << " word " << word << " from " << from << " case " << ignore_case;
    }
    EXPECT_EQ(find_text("abc", "", 0, false), std::string::npos);
    EXPECT_EQ(find_text(std::string(40, 'x') + "Salt", "SALT", 0, true), 40u);
}

TEST(TextSearch, LooksOnlyInsideTheGivenBytes)
{
    // A match that would run past the end of the range is no match, also
    // where the vector path loads sixteen bytes at a time.
    const std::string text = std::string(20, '.') + "salt";
    for (std::size_t size = 0; size < text.size(); ++size)
        EXPECT_EQ(find_text(text.data(), size, "salt", 4, true), std::string::npos) << size;
    EXPECT_EQ(find_text(text.data(), text.size(), "SALT", 4, true), 20u);
    EXPECT_EQ(find_text(text.data() + 3, text.size() - 3, "salt", 4, false), 17u);
}

}  // namespace
