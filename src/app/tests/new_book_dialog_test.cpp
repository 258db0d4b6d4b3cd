/*
 * Tests a dialog for a book's name and picture number: its fixed size, labels and field positions,
 * and the load/store round trip. load fills the name and icon fields from a BookDatabase, and
 * store writes them back, so load comes first. Accepting with a picture number outside 0 to 23
 * keeps the dialog open and shows the range. A number inside the range accepts it.
 */
#include "TfrmEncodeToDatabaseDlg.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TEST(NewBookDialogTest, LayoutAndTexts)
{
    TfrmEncodeToDatabaseDlg dialog;
    EXPECT_EQ(dialog.windowTitle(), "frmEncodeToDatabaseDlg");
    EXPECT_EQ(dialog.size(), QSize(244, 119));
    EXPECT_EQ(dialog.Label1->text(), "Book Name:");
    EXPECT_EQ(dialog.Label2->text(), "Icon Number:");
    EXPECT_EQ(dialog.ebName->geometry(), QRect(88, 8, 145, 24));
    EXPECT_EQ(dialog.ebIcon->geometry(), QRect(88, 40, 145, 24));
    EXPECT_EQ(dialog.BitBtn1->geometry(), QRect(16, 72, 75, 25));
    EXPECT_EQ(dialog.BitBtn2->geometry(), QRect(152, 72, 75, 25));
}

TEST(NewBookDialogTest, LoadAndStoreTitleAndIconNumber)
{
    TfrmEncodeToDatabaseDlg dialog;
    BookDatabase book;
    book.set_title("Caf\xE9 Classics");  // Windows-1252 bytes
    book.set_icon_number(-4);
    dialog.load(book);
    // The name field shows the title converted to Unicode text; the expected value is written as
    // UTF-8 bytes.
    EXPECT_EQ(dialog.ebName->text(), QString::fromUtf8("Caf\xC3\xA9 Classics"));
    EXPECT_EQ(dialog.ebIcon->text(), "-4");

    // An untouched title keeps its bytes.
    dialog.store(book);
    EXPECT_EQ(book.title().str(), "Caf\xE9 Classics");

    struct Case { const char* text; int icon; };
    // The icon text is read as a leading integer. Leading blanks and a sign are taken, and reading
    // stops at the first non-digit, so "-3x" gives -3. Text with no digits, or none at all, gives
    // 0.
    for (const Case& c : {Case{"12abc", 12}, Case{"abc", 0}, Case{"", 0}, Case{"  7", 7}, Case{"-3x", -3}}) {
        dialog.ebIcon->setText(c.text);
        dialog.store(book);
        EXPECT_EQ(book.icon_number(), c.icon) << c.text;
    }
    // An edited name is stored as UTF-8 bytes.
    dialog.ebName->setText(QString::fromUtf8("Tartes \xC3\xA0 la cr\xC3\xA8me"));
    dialog.store(book);
    EXPECT_EQ(book.title().str(), "Tartes \xC3\xA0 la cr\xC3\xA8me");
}

TEST(NewBookDialogTest, ANumberWithoutABookPictureIsRefusedWithTheRange)
{
    TfrmEncodeToDatabaseDlg dialog;
    BookDatabase book;
    book.set_title("Soups");
    dialog.load(book);
    dialog.show();
    // The range label is taken as the last QLabel that findChildren returns.
    auto* range = dialog.findChildren<QLabel*>().back();
    // -3 and 25 lie just below and just above the range.
    for (const char* number : {"-3", "25"}) {
        dialog.ebIcon->setText(number);
        dialog.BitBtn1->click();
        EXPECT_TRUE(dialog.isVisible()) << number;
        EXPECT_TRUE(range->isVisible()) << number;
        EXPECT_EQ(range->text(), "Picture numbers go from 0 to 23.");
    }
    // 23, the top of the range, is accepted and closes the dialog.
    dialog.ebIcon->setText("23");
    dialog.BitBtn1->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}
