/*
 * Holds the search hits as a flat list model whose rows are the vector's indices. Assign replaces
 * them all inside a model reset, and hit maps a view's index back to its entry.
 */
#include "LibraryResultModel.h"

#include "BookPictures.h"
#include "RecordText.h"
#include "page_display.h"

#include <QIcon>

int LibraryResultModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(hits_.size());
}

QVariant LibraryResultModel::data(const QModelIndex& index, int role) const
{
    const LibraryHit* found = hit(index);
    if (!found)
        return {};
    if (role == Qt::DisplayRole)
        return title_display_text(found->title.str()) + QString::fromUtf8(" \u2014 ") + display_text(found->book_title);
    if (role == Qt::DecorationRole)
        return QIcon(book_picture(found->icon_number));
    // position counts from zero, so the first recipe of a book reads as Recipe 1.
    if (role == Qt::ToolTipRole)
        return QString("Recipe %1 of the book %2").arg(found->position + 1).arg(display_text(found->book_title));
    return {};
}

void LibraryResultModel::Assign(std::vector<LibraryHit> hits)
{
    beginResetModel();
    hits_ = std::move(hits);
    endResetModel();
}

const LibraryHit* LibraryResultModel::hit(const QModelIndex& index) const
{
    // Rejects another model's index as well as rows past the end.
    if (!index.isValid() || index.model() != this || index.row() < 0 || index.row() >= rowCount())
        return nullptr;
    return &hits_[static_cast<std::size_t>(index.row())];
}
