// The categories of the open book, in a drop-down above the title list:
// "All", then each category, cuisine and keyword with its number of recipes.
// Choosing one asks for its recipes to be listed; choosing it again, or
// "All", asks for all of them. Hidden while the book has none, so a book
// without categories looks as it always did.
#pragma once

#include "zstring.h"

#include <QWidget>

class OpenBook;
class QComboBox;
class QTimer;

class CategoryPanel : public QWidget {
    Q_OBJECT
public:
    explicit CategoryPanel(const OpenBook& book, QWidget* parent = nullptr);

    // Counts the open book's categories afresh; the chosen one stays chosen
    // while the book still has it.
    void Refill();
    // Refills once records stop coming for a moment (an import adds them).
    void RefillSoon();
    // Shows "All" chosen, without asking for a listing.
    void ShowAll();
    // Opens the list to choose from, with the keyboard in it; false when
    // the book has no categories.
    bool Open();
    // The category chosen; empty while "All" is.
    zstring chosen() const;
    // The categories listed, "All" not among them.
    int category_count() const;

signals:
    void categoryChosen(const zstring& name);
    void allChosen();

private:
    void Chosen(int row);

    const OpenBook& book_;
    QTimer* refill_timer_;
    QComboBox* cbCategory;
    // The row chosen last; 0 for "All".
    int chosen_row_ = 0;
};
