#include "FolderReadAhead.h"

#include <system_error>
#include <utility>

namespace {

// How far the threads read ahead of the caller: enough to keep every core
// busy, little enough that only a few files' recipes wait in memory.
constexpr std::size_t files_ahead_per_thread = 4;
constexpr std::int64_t bytes_ahead = 64 << 20;
// A file larger than this is only opened ahead.
constexpr std::int64_t whole_file_bytes = 8 << 20;

std::int64_t held_ahead(std::int64_t size)
{
    return size <= whole_file_bytes ? size : 0;
}

// A file's recipes, read whole, handed out one by one.
class ReadRecipes : public RecipeSource {
public:
    explicit ReadRecipes(RecipeSource& source)
        : total_(source.total_bytes())
    {
        NameTaggedRecord record;
        while (source.next(record))
            records_.push_back(std::move(record));
        problem_ = source.problem();
    }

    bool open(const File&, zstring&) override { return true; }
    bool next(NameTaggedRecord& record) override
    {
        if (next_ == records_.size())
            return false;
        record = std::move(records_[next_]);
        records_[next_++] = NameTaggedRecord();
        return true;
    }
    std::int64_t bytes_read() override { return next_ == records_.size() ? total_ : 0; }
    std::int64_t total_bytes() const override { return total_; }
    zstring problem() const override { return problem_; }

private:
    std::vector<NameTaggedRecord> records_;
    std::size_t next_ = 0;
    std::int64_t total_;
    zstring problem_;
};

}  // namespace

FolderReadAhead::FolderReadAhead(std::vector<std::string> paths, std::vector<std::int64_t> sizes, Open open,
                                 unsigned threads)
    : paths_(std::move(paths))
    , sizes_(std::move(sizes))
    , open_(std::move(open))
    , files_ahead_(files_ahead_per_thread * threads)
    , slots_(paths_.size())
{
    std::lock_guard<std::mutex> hold(mutex_);
    for (unsigned n = 0; n < threads; ++n) {
        try {
            threads_.emplace_back([this] { ReadFiles(); });
        } catch (const std::system_error&) {
            break;  // the caller reads what no thread does
        }
    }
}

FolderReadAhead::~FolderReadAhead()
{
    {
        std::lock_guard<std::mutex> hold(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    for (std::thread& thread : threads_)
        thread.join();
}

void FolderReadAhead::ReadFiles()
{
    std::unique_lock<std::mutex> hold(mutex_);
    for (;;) {
        // The file next in turn is always read, however large; the others
        // wait until there is room.
        changed_.wait(hold, [this] {
            return stopping_ || next_to_read_ == paths_.size() || next_to_read_ == next_to_take_
                   || (next_to_read_ - next_to_take_ < files_ahead_
                       && bytes_ahead_ + held_ahead(sizes_[next_to_read_]) <= bytes_ahead);
        });
        if (stopping_ || next_to_read_ == paths_.size())
            return;
        const std::size_t file = next_to_read_++;
        bytes_ahead_ += held_ahead(sizes_[file]);
        hold.unlock();
        std::unique_ptr<RecipeSource> source;
        std::exception_ptr failure;
        try {
            source = open_(paths_[file]);
            if (source && held_ahead(sizes_[file]) > 0)
                source = std::make_unique<ReadRecipes>(*source);
        } catch (...) {
            failure = std::current_exception();
        }
        hold.lock();
        slots_[file].source = std::move(source);
        slots_[file].failure = failure;
        slots_[file].read = true;
        changed_.notify_all();
    }
}

std::unique_ptr<RecipeSource> FolderReadAhead::TakeNext()
{
    std::unique_lock<std::mutex> hold(mutex_);
    const std::size_t file = next_to_take_;
    if (file == paths_.size())
        return nullptr;
    if (threads_.empty()) {
        // No thread could be started: opened here, and read as it is taken.
        next_to_read_ = ++next_to_take_;
        hold.unlock();
        return open_(paths_[file]);
    }
    changed_.wait(hold, [&] { return slots_[file].read; });
    ++next_to_take_;
    bytes_ahead_ -= held_ahead(sizes_[file]);
    changed_.notify_all();
    if (slots_[file].failure)
        std::rethrow_exception(slots_[file].failure);
    return std::move(slots_[file].source);
}
