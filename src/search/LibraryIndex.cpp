/*
 * Keeps the per-book shards of the library index current and chooses where the index folder lives.
 * Update makes the folder, takes the flock-based IndexLock, lists the books and sweeps stale
 * folders. It then picks the books whose shard is missing, stale or asked for again, and hands
 * them to worker threads. The workers pull books from a shared counter under one mutex and call
 * BuildShard for each; the same mutex guards the progress figures and the outcome, so the progress
 * call runs one at a time. ProgramIndexFolder and ToolIndexFolder resolve the folder, falling back
 * to a folder for each library in the user's cache.
 */
#include "LibraryIndex.h"

#include "Common.h"

// Before Qt, whose keywords clash with its names.
#include <xapian.h>

#include <QStandardPaths>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

const char* const lock_name = ".lock";
const char* const work_suffix = ".work";

// The lock that lets one program at a time bring the index up to date.
// The kernel drops it when its holder dies, even by kill -9.
class IndexLock {
public:
    // A failed open leaves fd_ negative, and Take then reports no lock instead of the constructor
    // throwing.
    explicit IndexLock(const std::string& folder)
        : fd_(::open((folder + "/" + lock_name).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600))
    {
    }
    // Closing the descriptor releases the flock, so the lock lasts as long as this object does.
    ~IndexLock()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    IndexLock(const IndexLock&) = delete;
    IndexLock& operator=(const IndexLock&) = delete;

    // Waits for the lock, telling `waiting` once, unless `stop` is set
    // meanwhile; false then, or when there is no lock file.
    bool Take(const std::atomic<bool>* stop, const LibraryIndex::WaitCall& waiting)
    {
        if (fd_ < 0)
            return false;
        bool told = false;
        // Non-blocking tries every 100 ms, rather than one blocking flock, so a set `stop` is seen
        // within about that time. EINTR counts as a retry, and any other error gives up.
        while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
            if (errno != EWOULDBLOCK && errno != EINTR)
                return false;
            if (stop && stop->load())
                return false;
            // `waiting` is called only after the first failed try; a lock taken at once never
            // calls it.
            if (!told && waiting)
                waiting();
            told = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return true;
    }

private:
    int fd_;
};

// True when a folder can be made or written at path: its nearest part that
// exists is a folder this user may write (a read-only mount says no).
bool can_write_within(std::filesystem::path path)
{
    std::error_code error;
    // Climbs towards the root until some part exists: for /mnt/disc/cache/library-index with only
    // /mnt/disc present, /mnt/disc is checked. A relative path that runs out of parts gives false.
    while (!std::filesystem::exists(path, error)) {
        if (!path.has_relative_path())
            return false;
        path = path.parent_path();
    }
    // Making entries in a folder needs search permission as well as write permission.
    return std::filesystem::is_directory(path, error) && ::access(path.c_str(), W_OK | X_OK) == 0;
}

// In the user's cache folder ($XDG_CACHE_HOME, else ~/.cache), or the
// private temporary folder for a user without a home, named after the
// library folder's full path.
std::string UserIndexFolder(const std::filesystem::path& library)
{
    // The result is empty when Qt finds no writable cache location.
    std::string cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation).toStdString();
    if (cache.empty())
        cache = temporary_directory().str();
    // The library folder's own name comes first, then shard_name of its full path less its first
    // five characters, so the index folder follows the library's full path and not only its name.
    std::string name = library.filename().string() + "-" + shard_name(library.string()).substr(5);
    return cache + "/kitchenry/library-index/" + name;
}

}  // namespace

// hardware_concurrency gives 0 when it cannot tell, which the clamp turns into 1; more than 4
// processors still gives 4.
unsigned LibraryIndex::Options::default_workers()
{
    // Each thread holds a book in memory while it indexes it.
    return std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
}

LibraryIndex::LibraryIndex(const zstring& library_dir, std::string index_folder)
    : library_dir_(library_dir)
    , folder_(std::move(index_folder))
{
}

std::vector<IndexedBook> LibraryIndex::Books() const
{
    std::vector<IndexedBook> books;
    Array<BookDatabase> listed;
    Directory library;
    // An unreadable library folder gives an empty list, not an error.
    if (!library.set_path(library_dir_) || !DefaultFolderLibrary::ListBooksIn(library, listed))
        return books;
    for (const BookDatabase& entry : listed) {
        IndexedBook book;
        book.title = entry.title();
        book.icon_number = entry.icon_number();
        book.path = entry.file_name().str();
        book.bare_name = bare_name(entry.file_name()).str();
        // A book whose stamp cannot be read is left out as though absent, so Sweep removes its
        // shard.
        if (BookStamp::Of(book.path, book.stamp))
            books.push_back(std::move(book));
    }
    return books;
}

std::string LibraryIndex::shard_folder(const IndexedBook& book) const
{
    return folder_ + "/" + shard_name(book.bare_name);
}

bool LibraryIndex::UpToDate(const IndexedBook& book) const
{
    try {
        // A missing or damaged shard throws on opening and counts as out of date.
        const Xapian::Database shard(shard_folder(book));
        ShardInfo info;
        // Both the book name and the stamp recorded in the shard must match, so a renamed or
        // changed book is indexed again.
        return ReadShardInfo(shard, info) && info.book == book.bare_name && info.stamp == book.stamp.text();
    } catch (const Xapian::Error&) {
        return false;
    }
}

void LibraryIndex::Sweep(const std::vector<IndexedBook>& books) const
{
    std::set<std::string> kept;
    for (const IndexedBook& book : books)
        kept.insert(shard_name(book.bare_name));
    std::error_code error;
    // A folder that cannot be read gives an error and no entries, so nothing is removed.
    for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
        const std::string name = entry.path().filename().string();
        // A shard's name has no dot; the folders a build works in do.
        const bool leftover = name.rfind("book-", 0) == 0 && name.find('.') != std::string::npos;
        // A dotless "book-" folder that no listed book names is the shard of a book that is gone.
        // Entries not starting with "book-", such as the lock file, are kept.
        const bool gone = name.rfind("book-", 0) == 0 && name.find('.') == std::string::npos && !kept.count(name);
        if (leftover || gone) {
            std::error_code ignored;
            std::filesystem::remove_all(entry.path(), ignored);
        }
    }
}

LibraryIndex::Outcome LibraryIndex::Update(const Options& options, const ProgressCall& progress,
                                           const std::atomic<bool>* stop, const std::set<std::string>& rebuild,
                                           const WaitCall& waiting)
{
    Outcome outcome;
    std::error_code error;
    // create_directories reports no error when the folder already exists; any other error is
    // reported below together with a failed lock.
    std::filesystem::create_directories(folder_, error);
    IndexLock lock(folder_);
    // `stopped` tells a wait given up because of `stop` from a failure, and only a failure gets a
    // message.
    if (error || !lock.Take(stop, waiting)) {
        outcome.stopped = stop && stop->load();
        if (!outcome.stopped)
            outcome.message =
                with_cause(("Unable to write the library index in " + folder_ + ".").c_str(), error.value());
        return outcome;
    }
    // Listing and sweeping happen under the lock, so no other program is building in the folder
    // while shards are removed.
    const std::vector<IndexedBook> books = Books();
    outcome.books = static_cast<unsigned>(books.size());
    Sweep(books);

    std::vector<const IndexedBook*> needed;
    std::uint64_t total_bytes = 0;
    // `rebuild` holds shard folders as shard_folder gives them, not book paths.
    for (const IndexedBook& book : books)
        if (rebuild.count(shard_folder(book)) || !UpToDate(book)) {
            needed.push_back(&book);
            // Progress is weighed by the books' file sizes: a book twice the size counts twice.
            total_bytes += book.stamp.size;
        }
    // With nothing to build, progress is never called.
    if (needed.empty())
        return outcome;

    std::mutex mutex;
    std::size_t next = 0;
    std::uint64_t bytes_done = 0;
    // `shown` is shared by every thread and is only touched under the mutex.
    Progress shown{0, static_cast<unsigned>(needed.size()), 0};
    progress(shown);
    auto work = [&] {
        for (;;) {
            const IndexedBook* book = nullptr;
            {
                std::lock_guard<std::mutex> hold(mutex);
                // A set `stop` ends each worker before it takes another book; a book already begun
                // is left to BuildShard, which also gets `stop`.
                if (next == needed.size() || (stop && stop->load()))
                    return;
                book = needed[next++];
            }
            const std::string shard = shard_folder(*book);
            double book_share = 0;
            // With 200 bytes in all, 60 done before, and a 40-byte book at 0.5, share is (60 + 20)
            // / 200 = 0.4. A total of 0 gives 1 instead of dividing by zero.
            auto book_progress = [&](double done) {
                std::lock_guard<std::mutex> hold(mutex);
                book_share = done;
                shown.share = total_bytes ? (bytes_done + book_share * book->stamp.size) / double(total_bytes) : 1;
                progress(shown);
            };
            zstring message;
            std::uint64_t text_bytes = 0;
            // The work folder's name carries a dot, which Sweep takes as the leftover of a killed
            // run.
            const ShardBuild built = BuildShard(book->path, shard, shard + work_suffix, options.group, book_progress,
                                                stop, message, text_bytes);
            // The lock is held to the end of the loop body, covering the outcome and the progress
            // call.
            std::lock_guard<std::mutex> hold(mutex);
            bytes_done += book->stamp.size;
            outcome.text_bytes += text_bytes;
            if (built == ShardBuild::built)
                ++outcome.indexed;
            else if (built == ShardBuild::changed)
                ++outcome.changed;
            else if (built == ShardBuild::failed && outcome.message.empty())
                outcome.message = message;
            ++shown.books_done;
            shown.share = total_bytes ? bytes_done / double(total_bytes) : 1;
            progress(shown);
        }
    };
    std::vector<std::thread> threads;
    // There are never more threads than books, and a workers value of 0 still gives one.
    const unsigned workers = std::clamp<unsigned>(options.workers, 1, static_cast<unsigned>(needed.size()));
    // n starts at 1 because the calling thread is itself the last worker.
    for (unsigned n = 1; n < workers; ++n)
        threads.emplace_back(work);
    work();
    for (std::thread& thread : threads)
        thread.join();
    // Read again after the join, so a stop set during the work is reported even if every book
    // finished.
    outcome.stopped = stop && stop->load();
    return outcome;
}

std::string ProgramIndexFolder(const zstring& program_dir)
{
    // The folder is only tested for writing, not made here.
    std::string beside = program_dir.str() + "/cache/library-index";
    if (can_write_within(beside))
        return beside;
    std::error_code error;
    // The library is taken to be "_L_" inside the program folder, made absolute and normalised, so
    // the user-cache name matches what ToolIndexFolder gives for that same library.
    return UserIndexFolder(std::filesystem::absolute(program_dir.str() + "/_L_", error).lexically_normal());
}

std::string ToolIndexFolder(const zstring& library_dir)
{
    std::error_code error;
    std::filesystem::path library = std::filesystem::absolute(library_dir.str(), error).lexically_normal();
    // A path ending in a slash, such as "lib/", has an empty filename; taking the parent gives
    // "lib", so both spellings name the same folder.
    if (!library.has_filename())
        library = library.parent_path();
    // A library folder named "_L_" is taken as a program's own library and shares that program's
    // index.
    if (library.filename() == "_L_")
        return ProgramIndexFolder(zstring(library.parent_path().string()));
    return UserIndexFolder(library);
}
