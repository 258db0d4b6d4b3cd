/*
 * Places the new-book dialog's labels, fields and buttons at fixed pixel positions. load shows a
 * book's title and icon number, and store writes them back. OK goes through accept_if_valid, which
 * keeps the dialog open and shows the range label until the icon text's leading number has a book
 * picture. store keeps the loaded title bytes when the shown title was not edited.
 */
#include "TfrmEncodeToDatabaseDlg.h"

#include "BookPictures.h"
#include "RecordText.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TfrmEncodeToDatabaseDlg::TfrmEncodeToDatabaseDlg(QWidget* parent)
    : QDialog(parent)
    , Label1(new QLabel(QStringLiteral("Book Name:"), this))
    , Label2(new QLabel(QStringLiteral("Icon Number:"), this))
    , ebName(new QLineEdit(this))
    , ebIcon(new QLineEdit(this))
    , BitBtn1(new QPushButton(QStringLiteral("OK"), this))
    , BitBtn2(new QPushButton(QStringLiteral("Cancel"), this))
    , icon_range_(new QLabel(this))
{
    setWindowTitle(QStringLiteral("frmEncodeToDatabaseDlg"));
    setFixedSize(244, 119);
    // The layout is laid out in pixels for an 11-pixel font; a larger desktop
    // font would clip the labels against the edits.
    QFont small = font();
    small.setPixelSize(11);
    setFont(small);
    Label1->move(8, 16);
    Label2->move(8, 40);
    Label1->adjustSize();
    Label2->adjustSize();
    ebName->setGeometry(88, 8, 145, 24);
    ebIcon->setGeometry(88, 40, 145, 24);
    BitBtn1->setGeometry(16, 72, 75, 25);
    BitBtn2->setGeometry(152, 72, 75, 25);
    BitBtn1->setDefault(true);
    ebIcon->setToolTip(book_picture_range());
    icon_range_->setText(book_picture_range());
    icon_range_->setStyleSheet(QStringLiteral("color: #b00000"));
    icon_range_->move(8, 100);
    icon_range_->adjustSize();
    // The range label stays hidden until a number without a picture is typed, and load hides it
    // again.
    icon_range_->hide();
    connect(BitBtn1, &QPushButton::clicked, this, &TfrmEncodeToDatabaseDlg::accept_if_valid);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    setTabOrder(ebName, ebIcon);
    ebName->setFocus();
}

void TfrmEncodeToDatabaseDlg::accept_if_valid()
{
    const long number = leading_number(ebIcon->text().toUtf8().constData());
    // Valid numbers run from 0 to one less than book_picture_count(). With 10 pictures, 10 is
    // refused. Text with no digits reads as 0 and passes.
    if (number < 0 || number >= book_picture_count()) {
        icon_range_->show();
        ebIcon->setFocus();
        ebIcon->selectAll();
        return;
    }
    accept();
}

void TfrmEncodeToDatabaseDlg::load(const BookDatabase& book)
{
    icon_range_->hide();
    // The raw title bytes are kept so that store can tell whether the shown text was edited.
    loaded_title_ = book.title();
    ebName->setText(display_text(loaded_title_));
    ebIcon->setText(QString::number(book.icon_number()));
    ebName->setFocus();
}

void TfrmEncodeToDatabaseDlg::store(BookDatabase& book) const
{
    // An untouched title keeps its own bytes, whatever their character set.
    if (ebName->text() == display_text(loaded_title_))
        book.set_title(loaded_title_);
    else
        book.set_title(zstring(ebName->text().toUtf8().constData()));
    // The icon number is read with the same leading_number as accept_if_valid checked, then
    // narrowed to int.
    book.set_icon_number(static_cast<int>(leading_number(ebIcon->text().toUtf8().constData())));
}
