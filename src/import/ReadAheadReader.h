// A recipe reader run on a thread of its own, a few batches of recipes ahead
// of the caller, who turns them into records meanwhile: on two cores a long
// file is read and its records built at once. It holds at most a few batches
// of recipes besides the reader's own memory; the thread that made them lets
// go of them.
#pragma once

#include "RecipeReader.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class ReadAheadReader : public RecipeSource {
public:
    explicit ReadAheadReader(std::unique_ptr<RecipeReader> reader);
    // Stops the reading thread and waits for it.
    ~ReadAheadReader() override;
    ReadAheadReader(const ReadAheadReader&) = delete;
    ReadAheadReader& operator=(const ReadAheadReader&) = delete;

    bool open(const File& input, zstring& message) override;
    // The thread starts with the first call.
    bool next(NameTaggedRecord& record) override;
    // As far as the recipes handed out so far.
    std::int64_t bytes_read() override;
    std::int64_t total_bytes() const override { return reader_->total_bytes(); }
    zstring problem() const override;

private:
    struct Batch {
        std::vector<Recipe> recipes;
        std::int64_t bytes_read = 0;  // the reader's, after the last of them
    };

    // The thread: reads batches until the reader ends or Stop is asked.
    void ReadBatches();
    // True with the next batch to hand out; false once the reader has ended
    // and every batch was handed out.
    bool TakeBatch();
    void Stop();

    std::unique_ptr<RecipeReader> reader_;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable changed_;
    // Shared with the thread, under mutex_.
    std::deque<Batch> ready_;
    std::vector<Batch> spent_;  // handed out, for the thread to let go of
    bool reader_ended_ = false;
    bool stopping_ = false;
    // The caller's own.
    bool started_ = false;
    bool ended_ = false;
    bool alone_ = false;  // no thread could be started
    Batch taken_;
    std::size_t next_recipe_ = 0;
};
