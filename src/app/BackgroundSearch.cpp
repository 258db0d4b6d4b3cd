#include "BackgroundSearch.h"

#include <QMetaObject>

#if defined(__linux__)
#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace {

// The window's thread comes first: a search, and the helper threads it
// starts (they inherit this), give way to it when the processors are busy.
// As a batch thread it does not take the processor from the window when the
// window wakes it (to search for a key just typed).
void give_way_to_the_window()
{
#if defined(__linux__)
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 10);
    sched_param param{};
    pthread_setschedparam(pthread_self(), SCHED_BATCH, &param);
#endif
}

}  // namespace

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
    give_way_to_the_window();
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
