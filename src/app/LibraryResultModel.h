// The rows of Find in Library: each recipe found as "title — book", with
// the book's picture, best first.
#pragma once

#include "LibrarySearch.h"

#include <QAbstractListModel>

#include <vector>

class LibraryResultModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    void Assign(std::vector<LibraryHit> hits);
    // Null for an index that is not one of this model's rows.
    const LibraryHit* hit(const QModelIndex& index) const;

private:
    std::vector<LibraryHit> hits_;
};
