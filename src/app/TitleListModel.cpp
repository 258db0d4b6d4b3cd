/*
 * Keeps the title list's rows as positions into the open book and builds each row's caption and
 * mark icon from the book only when a view asks for them. Rows arrive through Assign, as one
 * reset, through Append, as insertions, and through Clear. Once Sort has run, sorted_ keeps every
 * later Assign and Append in caption order as well, all through in_order as the one comparison.
 * MarkChanged chooses between refreshing single rows and changing the whole layout, depending on
 * whether the book's having any marks at all has flipped.
 */
#include "TitleListModel.h"

#include "Maintenance.h"
#include "OpenBook.h"
#include "page_display.h"

#include <QPixmap>

#include <algorithm>

TitleListModel::TitleListModel(const OpenBook& book, QObject* parent)
    : QAbstractListModel(parent)
    , book_(book)
    , favorite_(":/pictures/marks/favorite.png")
    , rejected_(":/pictures/marks/yuk.png")
{
    // A selected row keeps the marks' own colours.
    favorite_.addFile(":/pictures/marks/favorite.png", QSize(), QIcon::Selected);
    rejected_.addFile(":/pictures/marks/yuk.png", QSize(), QIcon::Selected);
    // A transparent square of mark_size (14 by 14) gives unmarked rows the same icon room as
    // marked ones.
    QPixmap blank(mark_size, mark_size);
    blank.fill(Qt::transparent);
    unmarked_ = QIcon(blank);
}

int TitleListModel::rowCount(const QModelIndex& parent) const
{
    // A list has no child rows, so a valid parent has none.
    return parent.isValid() ? 0 : static_cast<int>(positions_.size());
}

QVariant TitleListModel::data(const QModelIndex& index, int role) const
{
    if ((role != Qt::DisplayRole && role != Qt::DecorationRole)
        || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    const unsigned position = positions_[static_cast<std::size_t>(index.row())];
    if (role == Qt::DecorationRole)
        return mark_of(position);
    // A row may hold a position past the end of the book; it then shows an empty caption instead
    // of reading a record that is not there.
    if (position >= book_.count())
        return QString();
    return title_display_text(TitleCaption(book_.record(position)));
}

QVariant TitleListModel::mark_of(unsigned position) const
{
    if (!marks_shown_)
        return QVariant();
    // The favourite is tested first, so a record that shows both marks gets the heart.
    if (position < book_.count() && book_.shows_favorite(position))
        return favorite_;
    if (position < book_.count() && book_.shows_rejected(position))
        return rejected_;
    // Room kept, so that every caption starts in one column.
    return unmarked_;
}

void TitleListModel::MarkChanged(unsigned position)
{
    // When the book gains its first mark or loses its last, every row gains or loses its icon
    // room, so the whole layout changes rather than one row.
    if (marks_shown_ != book_.has_favorite_marks()) {
        emit layoutAboutToBeChanged();
        marks_shown_ = book_.has_favorite_marks();
        emit layoutChanged();
        return;
    }
    // The whole list is scanned, so every row holding this position is refreshed if it appears
    // more than once.
    for (std::size_t row = 0; row < positions_.size(); ++row)
        if (positions_[row] == position)
            emit dataChanged(index(static_cast<int>(row)), index(static_cast<int>(row)), {Qt::DecorationRole});
}

void TitleListModel::Clear()
{
    if (positions_.empty())
        return;
    // The early return spares views a model reset when there is nothing to remove.
    Assign({});
}

void TitleListModel::Append(unsigned position)
{
    auto at = positions_.end();
    if (sorted_) {
        // upper_bound puts the new row after every row that orders before it or equal to it.
        // Example: with rows at positions 3 and 7, captioned "Apple" and "Pie", appending position
        // 5, captioned "Bread", lands at row 1, between them.
        at = std::upper_bound(positions_.begin(), positions_.end(), position,
                              [this](unsigned a, unsigned b) { return in_order(a, b); });
    }
    const int row = static_cast<int>(at - positions_.begin());
    beginInsertRows(QModelIndex(), row, row);
    positions_.insert(at, position);
    endInsertRows();
}

void TitleListModel::Append(const std::vector<unsigned>& positions)
{
    if (positions.empty())
        return;
    // In sorted mode each row finds its own place, with one insertion notice per row. Otherwise
    // the batch goes at the end under one notice: 3 positions after 10 rows become rows 10 to 12.
    if (sorted_) {
        for (const unsigned position : positions)
            Append(position);
        return;
    }
    const int first = static_cast<int>(positions_.size());
    beginInsertRows(QModelIndex(), first, first + static_cast<int>(positions.size()) - 1);
    positions_.insert(positions_.end(), positions.begin(), positions.end());
    endInsertRows();
}

void TitleListModel::Assign(std::vector<unsigned> positions)
{
    if (sorted_)
        SortRows(positions);
    beginResetModel();
    positions_ = std::move(positions);
    // The mark setting is read again inside the reset, so views see the new rows and the new icon
    // room together.
    marks_shown_ = book_.has_favorite_marks();
    endResetModel();
}

void TitleListModel::SortRows(std::vector<unsigned>& positions) const
{
    std::sort(positions.begin(), positions.end(), [this](unsigned a, unsigned b) { return in_order(a, b); });
}

void TitleListModel::Sort()
{
    sorted_ = true;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<unsigned> rows(positions_.size());
    for (unsigned row = 0; row < rows.size(); ++row)
        rows[row] = row;
    // Row numbers are sorted instead of positions, so the old row of each new row is still known
    // when the persistent indexes are moved.
    std::sort(rows.begin(), rows.end(),
              [this](unsigned a, unsigned b) { return in_order(positions_[a], positions_[b]); });
    // rows[new row] is the old row; the selection moves with its row.
    std::vector<int> new_row_of(rows.size());
    std::vector<unsigned> sorted(rows.size());
    for (unsigned row = 0; row < rows.size(); ++row) {
        // Example: positions [8, 2, 5] captioned C, A, B sort to rows [1, 2, 0], giving new_row_of
        // [2, 0, 1] and positions_ [2, 5, 8], so a selection on old row 0 (position 8) moves to
        // row 2.
        new_row_of[rows[row]] = static_cast<int>(row);
        sorted[row] = positions_[rows[row]];
    }
    positions_ = std::move(sorted);
    for (const QModelIndex& old : persistentIndexList())
        changePersistentIndex(old, index(new_row_of[static_cast<std::size_t>(old.row())], 0));
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

bool TitleListModel::in_order(unsigned a, unsigned b) const
{
    const std::string_view first = TitleCaption(book_.record(a));
    const std::string_view second = TitleCaption(book_.record(b));
    // Equal captions fall back to the position, so two different rows never compare equal and the
    // order is the same each time; a position compared with itself gives false, as std::sort and
    // upper_bound require.
    return first != second ? first < second : a < b;
}

bool TitleListModel::position_at(const QModelIndex& index, unsigned& position) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return false;
    // position is written only when the index passes the check, so on false the caller's value is
    // left as it was.
    position = positions_[static_cast<std::size_t>(index.row())];
    return true;
}
