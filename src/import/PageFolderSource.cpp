/*
 * Lists the folder's page files at open and sums their sizes as the total. The pages are then read
 * one after another through a single SchemaPageReader. next drains the open page, adds its total
 * to the bytes done, and opens the next page. A page that fails to open is skipped, and the loop
 * tries the one after it. bytes_read adds the open page's progress to the bytes done.
 */
#include "PageFolderSource.h"

#include <QFileInfo>

namespace {

bool is_page(const zstring& path)
{
    // The suffix is lowercased, so "Soup.HTM" counts as a page.
    const QString suffix = QFileInfo(QString::fromStdString(path.str())).suffix().toLower();
    return suffix == QLatin1String("html") || suffix == QLatin1String("htm");
}

}  // namespace

bool PageFolderSource::open(const File& input, zstring& message)
{
    message.clear();
    pages_.clear();
    next_page_ = 0;
    page_open_ = false;
    done_ = 0;
    total_ = 0;
    Directory folder;
    if (input.name().empty() || !folder.set_path(input.name()) || !folder.exists()) {
        message = "File Not Found.";
        return false;
    }
    Array<File> files;
    folder.list_files(files);
    for (unsigned i = 0; i < files.count(); ++i) {
        if (!is_page(files[i].name()))
            continue;
        pages_.push_back(files[i]);
        total_ += QFileInfo(QString::fromStdString(files[i].name().str())).size();
    }
    return true;
}

bool PageFolderSource::next(NameTaggedRecord& record)
{
    for (;;) {
        if (page_open_ && page_.next(record))
            return true;
        if (page_open_)
            done_ += page_.total_bytes();
        page_open_ = false;
        if (next_page_ >= pages_.size())
            return false;
        zstring message;
        // The open result is the only check here; the message is dropped.
        page_open_ = page_.open(pages_[next_page_++], message);
    }
}

std::int64_t PageFolderSource::bytes_read()
{
    return page_open_ ? done_ + page_.bytes_read() : done_;
}
