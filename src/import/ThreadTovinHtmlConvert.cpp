#include "ThreadTovinHtmlConvert.h"

#include "ReadRecords.h"
#include "RecipeSourceFactory.h"

#include <QElapsedTimer>
#include <QMetaObject>

namespace {

constexpr unsigned expected_records = 5000;
// How long read records may wait for the window, and how many.
constexpr qint64 hand_over_ms = 40;
constexpr std::size_t hand_over_records = 500;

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

bool ThreadTovinHtmlConvert::Setup(const File& source, const BookDatabase& open_book, const zstring& program_dir,
                                   zstring& error, const IpcMessage& notifier)
{
    notifier_ = notifier;
    // The new book holds its page's recipes alone.
    book_ = BookDatabase();
    book_.set_title(open_book.title());
    book_.set_icon_number(open_book.icon_number());
    source_ = open_recipe_source(source, nullptr, error);
    if (!source_)
        return false;
    DefaultFolderLibrary library(program_dir);
    if (!library.AssignBookFileName(book_)) {
        error = "Unable to create destination book in library.";
        return false;
    }
    return true;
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
    const bool saved = record_count_ > 0 && SaveNewBook(book_, message);
    const zstring problem = source_->problem();
    Synchronize([this, saved, &problem] {
        target_.ImportFinished(record_count_, saved, problem, source_->files_without_recipes());
    });
}
