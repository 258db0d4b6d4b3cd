// The new-book dialog: the title and icon number of a book about to be made.
#pragma once

#include "Common.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TfrmEncodeToDatabaseDlg : public QDialog {
    Q_OBJECT
public:
    explicit TfrmEncodeToDatabaseDlg(QWidget* parent = nullptr);

    // Shows the book's title and icon number.
    void load(const BookDatabase& book);
    // The title as typed and the leading decimal number of the icon text
    // (no digits give 0).
    void store(BookDatabase& book) const;

    QLabel* Label1;
    QLabel* Label2;
    QLineEdit* ebName;
    QLineEdit* ebIcon;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    // Says which numbers have a picture when another one was typed.
    QLabel* icon_range_;

private:
    // Closes with OK only for a number that has a book picture.
    void accept_if_valid();

    zstring loaded_title_;
};
