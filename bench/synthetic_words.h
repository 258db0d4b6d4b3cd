// Words picked from a list by a fixed linear congruential sequence, so that
// the synthetic inputs are the same bytes on every machine and run.
#pragma once

#include <cstddef>
#include <cstdint>

// Words of the synthetic recipes, some accented: in UTF-8, and the same in
// Windows-1252.
inline const char* const utf8_recipe_words[] = {
    "flour", "butter", "sugar", "salt", "pepper", "onion", "garlic", "tomato", "carrot", "celery",
    "cream", "milk", "egg", "lemon", "thyme", "parsley", "rice", "beans", "stock", "olive",
    "cr\xC3\xA8me", "pur\xC3\xA9\x65", "saut\xC3\xA9", "fra\xC3\xAE" "che", "jalape\xC3\xB1o", "stir", "bake", "simmer",
};
inline const char* const windows1252_recipe_words[] = {
    "flour", "butter", "sugar", "salt", "pepper", "onion", "garlic", "tomato", "carrot", "celery",
    "cream", "milk", "egg", "lemon", "thyme", "parsley", "rice", "beans", "stock", "olive",
    "cr\xE8me", "pur\xE9\x65", "saut\xE9", "fra\xEE" "che", "jalape\xF1o", "stir", "bake", "simmer",
};
// Amounts as recipes write them.
inline const char* const recipe_amounts[] = {"1", "2", "1/2", "1 1/2", "3/4", "250", "100", "4"};

class SyntheticWords {
public:
    template <std::size_t N>
    SyntheticWords(const char* const (&words)[N], std::uint64_t seed)
        : words_(words)
        , count_(N)
        , state_(seed)
    {
    }

    const char* next() { return words_[number(count_)]; }
    // One of another list.
    template <std::size_t N>
    const char* pick(const char* const (&list)[N])
    {
        return list[number(N)];
    }
    // A number below `limit`.
    unsigned number(std::size_t limit)
    {
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<unsigned>((state_ >> 33) % limit);
    }

private:
    const char* const* words_;
    std::size_t count_;
    std::uint64_t state_;
};
