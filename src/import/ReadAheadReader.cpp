#include "ReadAheadReader.h"

#include "RecipePage.h"

#include <system_error>

namespace {

// Large enough that handing a batch over costs next to nothing, small
// enough that the batches ready hold little memory.
constexpr std::size_t recipes_per_batch = 256;
constexpr std::size_t batches_ahead = 3;

}  // namespace

ReadAheadReader::ReadAheadReader(std::unique_ptr<RecipeReader> reader)
    : reader_(std::move(reader))
{
}

ReadAheadReader::~ReadAheadReader()
{
    Stop();
}

void ReadAheadReader::Stop()
{
    if (!thread_.joinable())
        return;
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

bool ReadAheadReader::open(const File& input, zstring& message)
{
    Stop();
    ready_.clear();
    spent_.clear();
    reader_ended_ = stopping_ = started_ = ended_ = alone_ = false;
    taken_ = Batch();
    next_recipe_ = 0;
    return reader_->open(input, message);
}

void ReadAheadReader::ReadBatches()
{
    for (;;) {
        Batch batch;
        batch.recipes.reserve(recipes_per_batch);
        Recipe recipe;
        bool more = true;
        while (batch.recipes.size() < recipes_per_batch && (more = reader_->next_recipe(recipe)))
            batch.recipes.push_back(std::move(recipe));
        batch.bytes_read = reader_->bytes_read();

        // Let go of here, on the thread that made them: memory handed back
        // to another thread's allocator makes both threads wait on its lock.
        std::vector<Batch> spent;
        std::unique_lock<std::mutex> lock(mutex_);
        changed_.wait(lock, [this] { return stopping_ || ready_.size() < batches_ahead; });
        if (stopping_)
            return;
        if (!batch.recipes.empty())
            ready_.push_back(std::move(batch));
        reader_ended_ = !more;
        spent.swap(spent_);
        lock.unlock();
        changed_.notify_all();
        if (!more)
            return;
    }
}

bool ReadAheadReader::TakeBatch()
{
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return !ready_.empty() || reader_ended_; });
    if (ready_.empty())
        return false;
    spent_.push_back(std::move(taken_));
    taken_ = std::move(ready_.front());
    ready_.pop_front();
    lock.unlock();
    changed_.notify_all();
    next_recipe_ = 0;
    return true;
}

bool ReadAheadReader::next(NameTaggedRecord& record)
{
    if (ended_)
        return false;
    if (!started_) {
        started_ = true;
        try {
            thread_ = std::thread(&ReadAheadReader::ReadBatches, this);
        } catch (const std::system_error&) {
            // No thread to be had: read here, as the reader alone would.
            alone_ = true;
        }
    }
    if (alone_)
        return reader_->next(record);
    if (next_recipe_ == taken_.recipes.size() && !TakeBatch()) {
        // The thread has ended: the reader is the caller's again.
        thread_.join();
        ended_ = true;
        taken_ = Batch();
        return false;
    }
    set_recipe_record(taken_.recipes[next_recipe_++], record);
    return true;
}

std::int64_t ReadAheadReader::bytes_read()
{
    // While the thread runs, the reader is its alone.
    return started_ && !ended_ && !alone_ ? taken_.bytes_read : reader_->bytes_read();
}

zstring ReadAheadReader::problem() const
{
    return thread_.joinable() ? zstring() : reader_->problem();
}
