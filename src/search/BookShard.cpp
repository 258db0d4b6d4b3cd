#include "BookShard.h"

#include "Common.h"
#include "safe_file.h"
#include "file.h"
#include "IndexedRecipe.h"

#include <xapian.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <set>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

const char* const index_format = "kitchenry-index-2";

namespace {

const char* const format_key = "format";
const char* const book_key = "book";
const char* const stamp_key = "stamp";
const char* const languages_key = "languages";
const char* const records_key = "records";

// Makes every file of the folder and the folder itself durable, so that
// once the folder is renamed into place it never turns out empty after a
// power cut.
bool sync_folder(const std::string& folder)
{
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const int fd = ::open(entry.path().c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0 || ::fsync(fd) != 0) {
            if (fd >= 0)
                ::close(fd);
            return false;
        }
        ::close(fd);
    }
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const bool synced = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0)
        ::close(fd);
    return synced && !error;
}

// Puts the new shard folder in place of the old one. A directory cannot be
// renamed over another that holds files, so the old one steps aside first;
// a kill in between leaves no shard, which is made again.
bool replace_folder(const std::string& fresh, const std::string& shard, const std::string& aside)
{
    std::error_code error;
    if (std::filesystem::exists(shard, error)) {
        std::filesystem::rename(shard, aside, error);
        if (error)
            return false;
    }
    std::filesystem::rename(fresh, shard, error);
    if (error)
        return false;
    std::filesystem::remove_all(aside, error);
    return true;
}

}  // namespace

bool BookStamp::Of(const std::string& path, BookStamp& stamp)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    stamp.size = static_cast<std::uint64_t>(status.st_size);
    stamp.mtime_ns = static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
    stamp.inode = static_cast<std::uint64_t>(status.st_ino);
    return true;
}

std::string BookStamp::text() const
{
    return std::to_string(size) + ' ' + std::to_string(mtime_ns) + ' ' + std::to_string(inode);
}

bool ReadShardInfo(const Xapian::Database& shard, ShardInfo& info)
{
    try {
        if (shard.get_metadata(format_key) != index_format)
            return false;
        info.book = shard.get_metadata(book_key);
        info.stamp = shard.get_metadata(stamp_key);
        info.languages = shard.get_metadata(languages_key);
        info.records = std::stoull("0" + shard.get_metadata(records_key));
        return !info.stamp.empty();
    } catch (const Xapian::Error&) {
        return false;
    } catch (const std::exception&) {
        return false;
    }
}

std::string shard_name(const std::string& bare_name)
{
    // FNV-1a: stable from run to run and machine to machine.
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : bare_name) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    static const char digits[] = "0123456789abcdef";
    std::string name = "book-";
    for (int shift = 60; shift >= 0; shift -= 4)
        name += digits[(hash >> shift) & 0xF];
    return name;
}

namespace {

// The system's error behind a failed write of the index. Xapian keeps it
// only as its text, alone or within its own message, so the text is
// matched against the errors a user can cause; 0 when none matches.
int system_error_of(const Xapian::Error& error)
{
    const std::string text = error.get_error_string() ? error.get_error_string() : "";
    for (const int candidate : {ENOSPC, EDQUOT, EFBIG, EROFS, EACCES, EPERM, EIO, ENOENT, ENOTDIR, EISDIR}) {
        const std::string said = std::strerror(candidate);
        if (text == said || error.get_msg().find("(" + said + ")") != std::string::npos)
            return candidate;
    }
    return 0;
}

// Indexes the book into a new database in the work folder.
ShardBuild WriteShard(const UserSafeFile& book, const std::string& book_path, const BookStamp& stamp,
                      const std::string& work_folder, const std::string& compact_folder, unsigned group, const ShardProgress& progress,
                      const std::atomic<bool>* stop, std::uint64_t& text_bytes)
{
    // Documents are only ever added to a new shard, so no term lists are
    // kept for replacing them.
    Xapian::WritableDatabase shard(work_folder,
                                   Xapian::DB_CREATE_OR_OVERWRITE | Xapian::DB_NO_SYNC | Xapian::DB_NO_TERMLIST);
    RecipeIndexer indexer;
    std::set<std::string> languages;
    std::string language;
    const unsigned count = book.record_count();
    for (unsigned n = 0; n < count; ++n) {
        if (stop && stop->load())
            return ShardBuild::stopped;
        // Document n + 1 is record n.
        shard.add_document(indexer.Document(book.record(n), language));
        languages.insert(language);
        if ((n + 1) % group == 0 && n + 1 < count) {
            shard.commit();
            progress(double(n + 1) / count);
        }
    }
    std::string language_list;
    for (const std::string& code : languages)
        language_list += (language_list.empty() ? "" : ",") + code;
    shard.set_metadata(book_key, bare_name(zstring(book_path)).str());
    shard.set_metadata(stamp_key, stamp.text());
    shard.set_metadata(languages_key, language_list);
    shard.set_metadata(records_key, std::to_string(count));
    shard.set_metadata(format_key, index_format);
    shard.commit();
    // Packed tight, the shard takes about half the room on disk.
    shard.compact(compact_folder, Xapian::DBCOMPACT_NO_RENUMBER);
    shard.close();
    text_bytes += indexer.text_bytes();
    return ShardBuild::built;
}

}  // namespace

ShardBuild BuildShard(const std::string& book_path, const std::string& shard_folder, const std::string& work_folder,
                      unsigned group, const ShardProgress& progress, const std::atomic<bool>* stop,
                      zstring& message, std::uint64_t& text_bytes)
{
    BookStamp before;
    if (!BookStamp::Of(book_path, before))
        return ShardBuild::changed;
    // The index is made of what can be read: a damaged book gives the
    // recipes it still holds, and a file that is no book gives none.
    // The book file alone, read as it is: finishing an interrupted save or
    // reading the marks is the library's business, not the index's.
    UserSafeFile book;
    book.set_file_name(zstring(book_path));
    book.Load();
    BookStamp after;
    if (!BookStamp::Of(book_path, after) || !(after == before))
        return ShardBuild::changed;

    // Written in one folder, then packed into another, which is put in place.
    const std::string written = work_folder + ".written";
    ShardBuild result = ShardBuild::failed;
    try {
        result = WriteShard(book, book_path, before, written, work_folder, group, progress, stop, text_bytes);
    } catch (const Xapian::Error& error) {
        const int cause = system_error_of(error);
        message = cause ? with_cause("Unable to write the library index.", cause)
                        : zstring("Unable to write the library index: " + error.get_msg());
    }
    if (result == ShardBuild::built && !(sync_folder(work_folder) && replace_folder(work_folder, shard_folder, work_folder + ".old"))) {
        message = zstring("Unable to put the library index of " + book_path + " in place.");
        result = ShardBuild::failed;
    }
    std::error_code ignored;
    std::filesystem::remove_all(written, ignored);
    if (result != ShardBuild::built)
        std::filesystem::remove_all(work_folder, ignored);
    else
        progress(1.0);
    return result;
}
