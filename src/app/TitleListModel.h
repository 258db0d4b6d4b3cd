// The rows of the title list. A row refers to its record by the record's
// position in the open book, never by pointer, so growing the book cannot
// leave a row pointing at freed memory. Captions are read from the records
// as rows are shown; nothing is kept per row but the position. Beside each
// caption a heart marks a favourite and a crossed circle a recipe marked
// Yuk!; while the book has no such marks, the captions stand as they always
// did, with no room kept for them.
#pragma once

#include <QAbstractListModel>
#include <QIcon>

#include <vector>

class OpenBook;

class TitleListModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit TitleListModel(const OpenBook& book, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    void Clear();
    // Adds rows, in caption order once the list is sorted.
    void Append(unsigned position);
    void Append(const std::vector<unsigned>& positions);
    // Replaces every row at once, which a view takes far faster than one
    // insertion per row.
    void Assign(std::vector<unsigned> positions);
    // Keeps the rows in ascending caption order from now on, this listing
    // and every later one; rows of equal captions stay in book order.
    void Sort();
    // The rows' positions, in the order shown.
    const std::vector<unsigned>& positions() const { return positions_; }
    // False for an index that is not one of this model's rows.
    bool position_at(const QModelIndex& index, unsigned& position) const;
    // The record's favourite mark changed: its row shows it.
    void MarkChanged(unsigned position);
    // The size of the marks beside the captions.
    static constexpr int mark_size = 14;

private:
    void SortRows(std::vector<unsigned>& positions) const;
    // Caption order, and book order for equal captions.
    bool in_order(unsigned a, unsigned b) const;

    QVariant mark_of(unsigned position) const;

    const OpenBook& book_;
    std::vector<unsigned> positions_;
    bool sorted_ = false;
    // Whether the rows keep room for the marks.
    bool marks_shown_ = false;
    QIcon favorite_;
    QIcon rejected_;
    QIcon unmarked_;
};
