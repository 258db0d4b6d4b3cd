// The rows of the title list. A row refers to its record by the record's
// position in the open book, never by pointer, so growing the book cannot
// leave a row pointing at freed memory. A row's caption is read from its
// record when first shown, so listing tens of thousands of titles converts
// only the few in view (all of them once the list is sorted).
#pragma once

#include <QAbstractListModel>
#include <QString>

#include <functional>
#include <vector>

class TitleListModel : public QAbstractListModel {
    Q_OBJECT
public:
    // The caption of the record at a position.
    using CaptionSource = std::function<QString(unsigned position)>;

    explicit TitleListModel(CaptionSource captions, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    void clear();
    void append(unsigned position);
    // Replaces every row at once, which a view takes far faster than one
    // insertion per row.
    void assign(std::vector<unsigned> positions);
    // False for an index that is not one of this model's rows.
    bool position_at(const QModelIndex& index, unsigned& position) const;

private:
    CaptionSource captions_;
    std::vector<unsigned> positions_;
    // Filled as rows are first shown.
    mutable std::vector<QString> caption_cache_;
    mutable std::vector<bool> cached_;
};
