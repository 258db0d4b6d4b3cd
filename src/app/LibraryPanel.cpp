#include "LibraryPanel.h"

#include "AppFonts.h"
#include "BookPictures.h"
#include "ByteItems.h"
#include "Common.h"
#include "WidgetLook.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

LibraryPanel::LibraryPanel(const DefaultFolderLibrary& library, QWidget* parent)
    : QFrame(parent)
    , library_(library)
{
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
            [this](QListWidgetItem* item) { emit bookChosen(item_bytes(item)); });
    // Return, or the platform's activation (a double click), opens the book
    // from the keyboard too.
    connect(lvLibrary, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { emit bookChosen(item_bytes(item)); });
    layout->addWidget(lvLibrary, 1);
}

bool LibraryPanel::Fill()
{
    lvLibrary->clear();
    Array<BookDatabase> books;
    if (!library_.ListBooks(books))
        return false;
    for (const BookDatabase& book : books)
        lvLibrary->addItem(bytes_item(book.title(), QIcon(book_picture(book.icon_number()))));
    return true;
}

bool LibraryPanel::selected_title(zstring& title) const
{
    const QList<QListWidgetItem*> selected = lvLibrary->selectedItems();
    if (selected.isEmpty())
        return false;
    title = item_bytes(selected.first());
    return true;
}

void LibraryPanel::Select(const zstring& title)
{
    for (int n = 0; n < lvLibrary->count(); ++n)
        if (item_bytes(lvLibrary->item(n)) == title) {
            lvLibrary->setCurrentRow(n);
            return;
        }
}
