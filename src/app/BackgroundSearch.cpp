#include "BackgroundSearch.h"

#include "thread_priority.h"

#include <QMetaObject>

BackgroundSearch::BackgroundSearch(const RecordList& records, QObject* parent)
    : QObject(parent)
    , records_(records)
    , thread_(&BackgroundSearch::Run, this)
{
}

BackgroundSearch::~BackgroundSearch()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        quit_ = true;
        stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void BackgroundSearch::Start(Request request)
{
    std::lock_guard<std::mutex> lock(mutex_);
    if (request.listing) {
        // Counts come with the listing; the window asks again for any missing.
        listing_ = std::move(request);
        counting_.reset();
        stop_ = true;
    } else {
        counting_ = std::move(request);
        if (running_ && !running_listing_)
            stop_ = true;
    }
    wake_.notify_one();
}

void BackgroundSearch::Cancel()
{
    std::lock_guard<std::mutex> lock(mutex_);
    listing_.reset();
    counting_.reset();
    stop_ = true;
}

void BackgroundSearch::Stop()
{
    Cancel();
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return !running_; });
}

void BackgroundSearch::Run()
{
    // The window's thread comes first: the search, and the helpers it
    // starts, give way to it, and waking the search for a key just typed
    // does not take the processor from the window in the middle of the key.
    set_this_thread_priority(ThreadPriority::below_window);
    std::unique_lock<std::mutex> lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return quit_ || listing_ || counting_; });
        if (quit_)
            return;
        std::optional<Request>& next = listing_ ? listing_ : counting_;
        auto result = std::make_shared<Result>();
        result->request = std::move(*next);
        next.reset();
        running_ = true;
        running_listing_ = result->request.listing;
        stop_ = false;
        lock.unlock();

        const Request& request = result->request;
        bool done = false;
        if (request.listing) {
            done = SearchRecords(records_, request.words, request.options, result->marks, result->outcome, &stop_,
                                 request.within.get());
        } else {
            WordHits hits;
            done = FindWords(records_, request.words, request.options.match_case, hits, &stop_);
            result->outcome.counts = WordCounts(hits);
        }
        if (done) {
            // Queued to this object's thread; dropped when this object is gone.
            QMetaObject::invokeMethod(
                this, [this, result] { emit finished(result); }, Qt::QueuedConnection);
        }

        lock.lock();
        running_ = false;
        idle_.notify_all();
    }
}
