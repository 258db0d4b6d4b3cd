// The byte scrambler that hides the content of book files.
#pragma once

#include <cstddef>
#include <string>

class StdCrypt01 {
public:
    // Holds the fixed key.
    StdCrypt01();
    virtual ~StdCrypt01() = default;

    // In place; the key restarts at its first byte on every call, so a run
    // must be unscrambled with one call over exactly the scrambled bytes.
    // A long run may be scrambled and unscrambled piece by piece: offset is
    // where these bytes stand in the run.
    void scramble(char* bytes, std::size_t count, std::size_t offset = 0) const;
    void unscramble(char* bytes, std::size_t count, std::size_t offset = 0) const;
    const std::string& key() const { return key_; }

protected:
    std::string key_;
};

class UsrCrypt : public StdCrypt01 {
public:
    // A non-empty candidate (up to its first zero byte) replaces the fixed key.
    explicit UsrCrypt(const char* candidate);
};

// The fixed key of the scrambler and the default key of a new book.
const std::string& fixed_key();
const std::string& default_book_key();
