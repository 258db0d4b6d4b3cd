// One book's part of the library index: a Xapian database of its own in
// the index folder, built aside and put in place whole, which records the
// book file it was made from.
#pragma once

#include "zstring.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

// Xapian stays out of the headers the window includes: its names clash
// with the keywords of Qt's signals and slots.
namespace Xapian {
class Database;
}

// What tells one state of a book file from another: a book replaced has a
// new size, time or file (an atomic save makes a new file).
struct BookStamp {
    std::uint64_t size = 0;
    std::int64_t mtime_ns = 0;
    std::uint64_t inode = 0;

    // False when the path names no regular file.
    static bool Of(const std::string& path, BookStamp& stamp);
    std::string text() const;
    bool operator==(const BookStamp& other) const
    {
        return size == other.size && mtime_ns == other.mtime_ns && inode == other.inode;
    }
};

// What a shard says about itself.
struct ShardInfo {
    std::string book;       // the book's bare file name
    std::string stamp;      // BookStamp::text() of the book it was made from
    std::string languages;  // the codes of its recipes' languages, "," between
    std::uint64_t records = 0;
};

// The index format: a shard of another format is made again.
extern const char* const index_format;

// Reads a shard's own record; false when it is missing, damaged or of
// another format.
bool ReadShardInfo(const Xapian::Database& shard, ShardInfo& info);

// The folder name of a book's shard, the same for the same bare name.
std::string shard_name(const std::string& bare_name);

// Called while a shard is built, after each group of records is kept,
// with the share of the book done, 0 to 1.
using ShardProgress = std::function<void(double done)>;

enum class ShardBuild {
    built,
    stopped,  // asked to stop; nothing changed
    changed,  // the book changed while it was read; nothing changed
    failed,   // the message says why; nothing changed
};

// Reads the book and indexes every record into a new database in
// `work_folder` (and folders named after it), then puts it in place as
// `shard_folder`, replacing the one there. A kill at any moment leaves the
// old shard or the new one, and perhaps work folders, which are the
// sweeper's. Reads the book only.
// Records are kept `group` at a time, which bounds the memory a build
// takes. Adds the bytes of recipe text indexed to text_bytes.
ShardBuild BuildShard(const std::string& book_path, const std::string& shard_folder, const std::string& work_folder,
                      unsigned group, const ShardProgress& progress, const std::atomic<bool>* stop,
                      zstring& message, std::uint64_t& text_bytes);
