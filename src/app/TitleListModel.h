// The rows of the title list. A row refers to its record by the record's
// position in the open book, never by pointer, so growing the book cannot
// leave a row pointing at freed memory.
#pragma once

#include <QAbstractListModel>
#include <QString>

#include <vector>

class TitleListModel : public QAbstractListModel {
    Q_OBJECT
public:
    struct Row {
        unsigned position;
        QString caption;
    };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    void clear();
    void reserve(std::size_t count) { rows_.reserve(count); }
    void append(Row row);
    // Replaces every row at once, which a view takes far faster than one
    // insertion per row.
    void assign(std::vector<Row> rows);
    // False for an index that is not one of this model's rows.
    bool position_at(const QModelIndex& index, unsigned& position) const;

private:
    std::vector<Row> rows_;
};
