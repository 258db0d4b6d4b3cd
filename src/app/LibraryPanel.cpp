#include "LibraryPanel.h"

#include "AppFonts.h"
#include "BookPictures.h"
#include "ByteItems.h"
#include "Common.h"
#include "WidgetLook.h"

#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// A save writes and renames several files; they are read once it is over.
constexpr int settle_ms = 200;

// Where a row keeps its book's file name, beside the title's bytes.
constexpr int file_role = Qt::UserRole + 1;

zstring item_file(const QListWidgetItem* item)
{
    return zstring(item->data(file_role).toByteArray().toStdString());
}

// The books' file names, which hold their titles and pictures, in order.
std::vector<std::string> sorted_files(const Array<BookDatabase>& books)
{
    std::vector<std::string> files;
    for (const BookDatabase& book : books)
        files.push_back(book.file_name().str());
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

LibraryPanel::LibraryPanel(const DefaultFolderLibrary& library, QWidget* parent)
    : QFrame(parent)
    , library_(library)
    , watcher_(new QFileSystemWatcher(this))
    , settle_(new QTimer(this))
{
    settle_->setSingleShot(true);
    settle_->setInterval(settle_ms);
    connect(settle_, &QTimer::timeout, this, &LibraryPanel::CheckFolder);
    connect(watcher_, &QFileSystemWatcher::directoryChanged, settle_, qOverload<>(&QTimer::start));
    setObjectName("Panel2");
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    setMinimumWidth(60);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    caption_ = look::make_panel("Panel6", this);
    caption_->setFixedHeight(40);
    auto* books_caption = new QLabel("Books", caption_);
    books_caption->setAlignment(Qt::AlignCenter);
    (new QHBoxLayout(caption_))->addWidget(books_caption);
    layout->addWidget(caption_);

    lvLibrary = new QListWidget(this);
    lvLibrary->setObjectName("lvLibrary");
    lvLibrary->setToolTip("Books available in the library.");
    lvLibrary->setFont(sans_font(13, true));
    look::set_colour(lvLibrary, QPalette::Base, look::aqua);
    look::set_colour(lvLibrary, QPalette::Text, Qt::black);
    lvLibrary->setIconSize(QSize(32, 32));
    lvLibrary->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvLibrary->setSortingEnabled(true);
    connect(lvLibrary, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { emit bookChosen(item_bytes(item), item_file(item)); });
    // Return, or the platform's activation (a double click), opens the book
    // from the keyboard too.
    connect(lvLibrary, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { emit bookChosen(item_bytes(item), item_file(item)); });
    layout->addWidget(lvLibrary, 1);
}

bool LibraryPanel::Fill()
{
    Watch();
    lvLibrary->clear();
    Array<BookDatabase> books;
    const bool any = library_.ListBooks(books);
    for (const BookDatabase& book : books) {
        QListWidgetItem* item = bytes_item(book.title(), QIcon(book_picture(book.icon_number())));
        item->setData(file_role, QByteArray(book.file_name().c_str()));
        lvLibrary->addItem(item);
    }
    listed_ = sorted_files(books);
    return any;
}

void LibraryPanel::Watch()
{
    // The program folder too: a library folder removed and made again is
    // watched once more as soon as it is back.
    const QString folder = QFile::decodeName(library_.library_directory().path().c_str());
    if (folder.isEmpty())
        return;
    for (const QString& path : {folder, QFileInfo(folder).absolutePath()})
        if (!watcher_->directories().contains(path) && QFileInfo(path).isDir())
            watcher_->addPath(path);
}

void LibraryPanel::CheckFolder()
{
    Watch();
    Array<BookDatabase> books;
    library_.ListBooks(books);
    if (sorted_files(books) != listed_)
        emit booksChanged();
}

bool LibraryPanel::selected_title(zstring& title) const
{
    const QList<QListWidgetItem*> selected = lvLibrary->selectedItems();
    if (selected.isEmpty())
        return false;
    title = item_bytes(selected.first());
    return true;
}

void LibraryPanel::Select(const zstring& title, const zstring& file_name)
{
    // The first row of that title, unless another of that title is the file's.
    int chosen = -1;
    for (int n = 0; n < lvLibrary->count(); ++n) {
        if (item_bytes(lvLibrary->item(n)) != title)
            continue;
        if (chosen < 0)
            chosen = n;
        if (file_name.empty() || item_file(lvLibrary->item(n)) == file_name) {
            chosen = n;
            break;
        }
    }
    if (chosen >= 0)
        lvLibrary->setCurrentRow(chosen);
}
