// Searches of the open book on a thread of their own, so that the window
// never waits for one. Only the newest search matters: a new listing search
// stops the one that runs, and a stopped search hands nothing back. A
// search that only counts waits for a listing search that runs, and gives
// way to the next one. The records are read while a search runs, so
// whoever changes them calls Stop() first.
#pragma once

#include "SearchWords.h"

#include <QObject>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

class BackgroundSearch : public QObject {
    Q_OBJECT
public:
    struct Request {
        // Told back with the result, so its asker knows whether it is still
        // the newest.
        unsigned serial = 0;
        Array<zstring> words;
        SearchOptions options;
        // A listing search lists and marks; any other only counts.
        bool listing = true;
        // The positions a listing search may list; every record when null.
        std::shared_ptr<const std::vector<unsigned>> within;
    };
    struct Result {
        Request request;
        SearchOutcome outcome;
        // The marks of this search's words alone.
        SearchMarks marks;
    };

    // The records stay where they are for the life of this object; they
    // change only after Stop().
    explicit BackgroundSearch(const RecordList& records, QObject* parent = nullptr);
    ~BackgroundSearch() override;

    void Start(Request request);
    // Tells the running search to stop and drops those waiting, without
    // waiting for it: one that ends meanwhile may still hand its result back.
    void Cancel();
    // Cancel, then returns once no search reads the records. A search looks
    // often whether it should stop, so this takes no longer than a few
    // records' search.
    void Stop();

signals:
    // On the thread of this object, for a search that ran to its end.
    void finished(std::shared_ptr<const BackgroundSearch::Result> result);

private:
    void Run();

    const RecordList& records_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::optional<Request> listing_;
    std::optional<Request> counting_;
    bool running_ = false;
    bool running_listing_ = false;
    bool quit_ = false;
    std::atomic<bool> stop_{false};
    // Last, so that it starts once everything above is ready.
    std::thread thread_;
};
