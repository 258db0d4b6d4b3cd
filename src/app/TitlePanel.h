// The title list at the top: the listed recipes of the open book, in book
// order or sorted, coloured by the view mode. A list wide enough shows its
// titles in rows of several, each as wide as a title of about 30 letters;
// a narrower one is one title a row.
#pragma once

#include <QWidget>

#include <vector>

class OpenBook;
class QListView;
class QTimer;
class TitleListModel;

class TitlePanel : public QWidget {
    Q_OBJECT
public:
    explicit TitlePanel(const OpenBook& book, QWidget* parent = nullptr);

    void List(std::vector<unsigned> positions);
    void Clear();
    // Adds the row of a record just added to the book. Rows that come in
    // quick succession (an import) reach the list together, a few times a
    // second, so a long list keeps painting while it grows.
    void Append(unsigned position);
    void Sort();
    int row_count() const;
    bool has_selection() const;
    // The open book's position of the selected row's record; false when no
    // row is selected or its record is gone.
    bool selected_position(unsigned& position) const;
    // The positions of the listed rows' records, in the order shown.
    std::vector<unsigned> listed_positions() const;
    // Selects and shows the row of the record at that position; false when
    // it is not listed.
    bool Select(unsigned position);
    void SetColour(const QColor& colour);
    QColor colour() const;
    // The record's favourite mark changed: its row shows it.
    void MarkChanged(unsigned position);

signals:
    // A title was chosen, by a click or by moving the selection with keys.
    void titleChosen();
    // A double click: the shown page goes to the browser.
    void exportRequested();
    void menuRequested(const QPoint& global_position);
    // Escape in the list.
    void escapePressed();
    // The selected row, or whether there is one, may have changed.
    void selectionChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Puts the rows waiting to be added into the list.
    void AddWaitingRows() const;
    // One title a row, or several, as the list's width has room for.
    void ArrangeColumns();

    const OpenBook& book_;
    mutable std::vector<unsigned> waiting_rows_;
    QTimer* add_timer_;
    TitleListModel* titles_;
    QListView* lvTitles;
};
