// The library search off the window's thread: one thread brings the index
// up to date, another answers queries from the books already indexed, so
// the window can search while a first index is still being made. Only the
// newest query is answered; results come back by queued signals.
#pragma once

#include "LibraryIndex.h"
#include "LibrarySearch.h"

#include <QObject>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>

class LibrarySearchWorker : public QObject {
    Q_OBJECT
public:
    // What one query came to: the results, or why there are none.
    struct Found {
        unsigned serial = 0;
        bool ok = false;
        LibraryResults results;
        zstring message;
    };

    LibrarySearchWorker(const zstring& library_dir, const std::string& index_folder, QObject* parent = nullptr);
    // Stops the indexing at its next record and waits for both threads.
    ~LibrarySearchWorker() override;

    // Brings the index up to date; one asked for while one runs follows it.
    void Update();
    // Looks for the query; returns its serial.
    unsigned Find(const std::string& query, unsigned limit);
    bool updating() const { return updating_; }

signals:
    void progress(LibraryIndex::Progress progress);
    // An update ended.
    void updated(LibraryIndex::Outcome outcome);
    void found(std::shared_ptr<const LibrarySearchWorker::Found> found);
    // Another program is bringing the index up to date; this one waits.
    void waiting();

private:
    void RunUpdates();
    void RunQueries();

    LibraryIndex index_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool quit_ = false;
    bool update_wanted_ = false;
    std::set<std::string> rebuild_;
    struct Query {
        unsigned serial;
        std::string text;
        unsigned limit;
    };
    std::optional<Query> query_;
    unsigned next_serial_ = 1;
    std::atomic<bool> updating_{false};
    std::atomic<bool> stop_{false};
    // Last, so that they start once everything above is ready.
    std::thread updater_;
    std::thread searcher_;
};
