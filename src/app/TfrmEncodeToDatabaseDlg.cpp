#include "TfrmEncodeToDatabaseDlg.h"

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
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    setTabOrder(ebName, ebIcon);
    ebName->setFocus();
}

void TfrmEncodeToDatabaseDlg::load(const BookDatabase& book)
{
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
    book.set_icon_number(static_cast<int>(leading_number(ebIcon->text().toUtf8().constData())));
}
