// Writing a new file as a stream: the bytes go to an AtomicFile in large
// pieces, so nothing of the size of the whole file is kept in memory, and
// the old file stays until the new one is committed whole.
#pragma once

#include "file.h"

#include <cstdint>
#include <ostream>
#include <streambuf>
#include <vector>

class AtomicFileWriter : public std::streambuf {
public:
    explicit AtomicFileWriter(AtomicFile& out);
    // Hands on what is left; false when the file took not all of it.
    bool finish() { return hand_on(); }
    // Bytes handed on so far.
    std::uint64_t written() const { return written_; }

protected:
    int_type overflow(int_type c) override;
    // Changes a piece before it goes to the file; `offset` is where it
    // stands in all that was written.
    virtual void prepare(char* /*bytes*/, std::size_t /*count*/, std::uint64_t /*offset*/) {}

private:
    bool hand_on();

    AtomicFile& out_;
    std::vector<char> buffer_;
    std::uint64_t written_ = 0;
    bool failed_ = false;
};

// Replaces path with what is written to it, when committed.
class AtomicFileStream : public std::ostream {
public:
    explicit AtomicFileStream(const zstring& path);
    // False, with the old file left whole, when any write failed.
    bool commit();
    const zstring& path() const { return path_; }

private:
    zstring path_;
    AtomicFile file_;
    AtomicFileWriter writer_;
};
