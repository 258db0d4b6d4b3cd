/*
 * Runs two threads that share one mutex and condition variable: Update and Find only set a flag or
 * replace the pending query under the lock, then wake both threads. The updater runs the index
 * update without the lock and asks for another run when records changed during it or when a query
 * reported damaged books. The searcher answers only the query pending when it wakes. Progress,
 * outcomes and results leave through signals emitted on these threads.
 */
#include "LibrarySearchWorker.h"

#include "thread_priority.h"

LibrarySearchWorker::LibrarySearchWorker(const zstring& library_dir, const std::string& index_folder, QObject* parent)
    : QObject(parent)
    , index_(library_dir, index_folder)
    , updater_([this] { RunUpdates(); })
    , searcher_([this] { RunQueries(); })
{
    // Registering these types lets their signals cross to the window's thread through queued
    // connections.
    qRegisterMetaType<LibraryIndex::Progress>();
    qRegisterMetaType<LibraryIndex::Outcome>();
    qRegisterMetaType<std::shared_ptr<const LibrarySearchWorker::Found>>();
}

LibrarySearchWorker::~LibrarySearchWorker()
{
    {
        std::lock_guard<std::mutex> hold(mutex_);
        // quit_ is set under the lock so a thread between its predicate check and its wait cannot
        // miss the wake-up; stop_ is atomic because index_.Update reads it while the lock is free,
        // so a running update ends without the lock.
        quit_ = true;
    }
    stop_ = true;
    wake_.notify_all();
    updater_.join();
    searcher_.join();
}

void LibrarySearchWorker::Update()
{
    {
        std::lock_guard<std::mutex> hold(mutex_);
        update_wanted_ = true;
    }
    wake_.notify_all();
}

unsigned LibrarySearchWorker::Find(const std::string& query, unsigned limit)
{
    unsigned serial = 0;
    {
        std::lock_guard<std::mutex> hold(mutex_);
        // A new query overwrites one not yet taken: after Find calls with serials 1, 2 and 3 while
        // a search runs, only 3 is answered next, and the serial lets the receiver drop answers to
        // older queries.
        serial = next_serial_++;
        query_ = Query{serial, query, limit};
    }
    wake_.notify_all();
    return serial;
}

void LibrarySearchWorker::RunUpdates()
{
    // Indexing yields the processor to anything else that wants it, so the
    // window and the queries do not wait behind it, yet it still moves on a
    // machine kept busy; the threads it starts inherit this.
    set_this_thread_priority(ThreadPriority::lowest);
    std::unique_lock<std::mutex> hold(mutex_);
    for (;;) {
        wake_.wait(hold, [this] { return quit_ || update_wanted_; });
        if (quit_)
            return;
        // The flag is cleared before unlocking, so an Update called during this run sets it again
        // and the loop runs once more.
        update_wanted_ = false;
        std::set<std::string> rebuild;
        // The swap takes the books to rebuild and leaves rebuild_ empty for the searcher to fill
        // while this update runs.
        rebuild.swap(rebuild_);
        updating_ = true;
        hold.unlock();
        const LibraryIndex::Outcome outcome = index_.Update(
            LibraryIndex::Options(), [this](const LibraryIndex::Progress& done) { emit progress(done); }, &stop_,
            rebuild, [this] { emit waiting(); });
        updating_ = false;
        emit updated(outcome);
        hold.lock();
        // A book that changed while it was read is read again.
        if (outcome.changed > 0)
            update_wanted_ = true;
    }
}

void LibrarySearchWorker::RunQueries()
{
    LibrarySearch search(index_);
    std::unique_lock<std::mutex> hold(mutex_);
    for (;;) {
        wake_.wait(hold, [this] { return quit_ || query_; });
        if (quit_)
            return;
        // The query is copied and the slot emptied before unlocking, so a Find during the search
        // queues the next one instead of being lost.
        const Query query = *query_;
        query_.reset();
        hold.unlock();
        auto found = std::make_shared<Found>();
        found->serial = query.serial;
        found->ok = search.Find(query.text, query.limit, found->results, found->message);
        const std::set<std::string> damaged = search.TakeDamaged();
        emit this->found(found);
        hold.lock();
        // Books the search found damaged are handed to the updater under the lock, and it is woken
        // to rebuild them.
        if (!damaged.empty()) {
            rebuild_.insert(damaged.begin(), damaged.end());
            update_wanted_ = true;
            wake_.notify_all();
        }
    }
}
