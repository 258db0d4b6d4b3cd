// The rows of Find in Library, best first: each recipe found with its
// title, its book (with the book's picture) and its categories.
#pragma once

#include "LibrarySearch.h"

#include <QAbstractTableModel>

#include <vector>

class LibraryResultModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { title_column, book_column, categories_column, column_count };

    using QAbstractTableModel::QAbstractTableModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    void Assign(std::vector<LibraryHit> hits);
    // Null for an index that is not one of this model's rows.
    const LibraryHit* hit(const QModelIndex& index) const;

private:
    std::vector<LibraryHit> hits_;
};
