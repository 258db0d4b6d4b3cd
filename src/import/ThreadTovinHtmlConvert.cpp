#include "ThreadTovinHtmlConvert.h"

#include "ReadRecords.h"
#include "RecipeSourceFactory.h"
#include "write_lock.h"

#include <QElapsedTimer>
#include <QMetaObject>

namespace {

constexpr unsigned expected_records = 5000;
// How long read records may wait for the window, and how many.
constexpr qint64 hand_over_ms = 40;
constexpr std::size_t hand_over_records = 500;
// The save waits for another writer longer than the window would: it holds
// up no one, and giving up would lose the whole import.
constexpr std::chrono::seconds save_patience{30};

}  // namespace

ThreadTovinHtmlConvert::ThreadTovinHtmlConvert(ImportTarget& target, QObject* context)
    : target_(target)
    , context_(context)
{
}

ThreadTovinHtmlConvert::~ThreadTovinHtmlConvert()
{
    wait();
}

bool ThreadTovinHtmlConvert::Setup(const File& source, const BookDatabase& named, zstring& error)
{
    // The new book holds its page's recipes alone.
    book_ = BookDatabase();
    book_.set_title(named.title());
    book_.set_icon_number(named.icon_number());
    book_.set_file_name(named.file_name());
    source_ = open_recipe_source(source, nullptr, error);
    return source_ != nullptr;
}

void ThreadTovinHtmlConvert::Synchronize(const std::function<void()>& call)
{
    QMetaObject::invokeMethod(context_, call, Qt::BlockingQueuedConnection);
}

unsigned ThreadTovinHtmlConvert::page_permille()
{
    const std::int64_t size = source_->total_bytes();
    const std::int64_t done = source_->bytes_read();
    if (size <= 0 || done < 0)
        return 1000;
    return static_cast<unsigned>(std::min<std::int64_t>(1000, done * 1000 / size));
}

void ThreadTovinHtmlConvert::HandOver()
{
    if (pending_.empty())
        return;
    Synchronize([this] {
        for (const Pending& read : pending_)
            target_.ImportRecord(read.record, read.count, read.permille, book_.file_name());
    });
    pending_.clear();
}

void ThreadTovinHtmlConvert::Execute()
{
    record_count_ = 0;
    book_.records().reserve(expected_records, 0);
    Synchronize([this] { target_.ImportStarted(expected_records); });
    // Each wait for the window costs two thread switches, far more than
    // converting a recipe, so the records read within a short while go over
    // together; the window still takes them one by one, in order.
    QElapsedTimer since_hand_over;
    since_hand_over.start();
    ReadRecordsInto(book_, *source_, [&](const NameTaggedRecord& record, unsigned count) {
        record_count_ = count;
        pending_.push_back(Pending{record, count, page_permille()});
        if (since_hand_over.elapsed() >= hand_over_ms || pending_.size() >= hand_over_records) {
            HandOver();
            since_hand_over.restart();
        }
    });
    HandOver();
    zstring message;
    // No recipe, no book: the library stays as it was.
    bool saved = false;
    if (record_count_ > 0) {
        const WriteLock lock(folder_name(book_.file_name()), save_patience);
        if (lock.held())
            saved = SaveNewBook(book_, message);
        else
            message = lock.message();
    }
    const zstring problem = source_->problem();
    Synchronize([this, saved, &message, &problem] {
        target_.ImportFinished(record_count_, saved, message, problem, source_->files_without_recipes());
    });
}
