#include "LibraryResultModel.h"

#include "BookPictures.h"
#include "RecordText.h"
#include "page_display.h"

#include <QIcon>

int LibraryResultModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(hits_.size());
}

int LibraryResultModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : column_count;
}

QVariant LibraryResultModel::data(const QModelIndex& index, int role) const
{
    const LibraryHit* found = hit(index);
    if (!found)
        return {};
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case title_column:
            return title_display_text(found->title.str());
        case book_column:
            return display_text(found->book_title);
        case categories_column:
            return display_text(found->categories);
        }
    }
    if (role == Qt::DecorationRole && index.column() == book_column)
        return QIcon(book_picture(found->icon_number));
    if (role == Qt::ToolTipRole)
        return QString("Recipe %1 of the book %2").arg(found->position + 1).arg(display_text(found->book_title));
    return {};
}

QVariant LibraryResultModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    static const char* const names[column_count] = {"Recipe", "Book", "Categories"};
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= column_count)
        return {};
    return QString(names[section]);
}

void LibraryResultModel::Assign(std::vector<LibraryHit> hits)
{
    beginResetModel();
    hits_ = std::move(hits);
    endResetModel();
}

const LibraryHit* LibraryResultModel::hit(const QModelIndex& index) const
{
    if (!index.isValid() || index.model() != this || index.row() < 0 || index.row() >= rowCount())
        return nullptr;
    return &hits_[static_cast<std::size_t>(index.row())];
}
