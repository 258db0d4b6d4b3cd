#include "TitleListModel.h"

TitleListModel::TitleListModel(CaptionSource captions, QObject* parent)
    : QAbstractListModel(parent)
    , captions_(std::move(captions))
{
}

int TitleListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(positions_.size());
}

QVariant TitleListModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole
        || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return QVariant();
    const std::size_t row = static_cast<std::size_t>(index.row());
    if (!cached_[row]) {
        caption_cache_[row] = captions_(positions_[row]);
        cached_[row] = true;
    }
    return caption_cache_[row];
}

void TitleListModel::clear()
{
    if (positions_.empty())
        return;
    assign({});
}

void TitleListModel::append(unsigned position)
{
    const int at = static_cast<int>(positions_.size());
    beginInsertRows(QModelIndex(), at, at);
    positions_.push_back(position);
    caption_cache_.emplace_back();
    cached_.push_back(false);
    endInsertRows();
}

void TitleListModel::assign(std::vector<unsigned> positions)
{
    beginResetModel();
    positions_ = std::move(positions);
    caption_cache_.assign(positions_.size(), QString());
    cached_.assign(positions_.size(), false);
    endResetModel();
}

bool TitleListModel::position_at(const QModelIndex& index, unsigned& position) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return false;
    position = positions_[static_cast<std::size_t>(index.row())];
    return true;
}
