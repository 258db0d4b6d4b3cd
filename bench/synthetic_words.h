// Words picked from a list by a fixed linear congruential sequence, so that
// the synthetic inputs are the same bytes on every machine and run.
#pragma once

#include <cstddef>
#include <cstdint>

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
