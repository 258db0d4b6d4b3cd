// The search fields' hint and the status bar's text, which lay their text
// out ahead of painting: what they show must be what a plain field and the
// window would show.
#include "PlainLineEdit.h"
#include "StatusText.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTest>

namespace {

QImage drawn(QWidget& widget)
{
    return widget.grab().toImage();
}

TEST(DrawnTextTest, TheHintShowsOnlyWhileTheFieldIsEmpty)
{
    PlainLineEdit hinted;
    hinted.setHint("Type to search");
    PlainLineEdit plain;
    for (PlainLineEdit* field : {&hinted, &plain})
        field->resize(200, 26);
    EXPECT_EQ(hinted.accessibleDescription(), "Type to search");
    EXPECT_NE(drawn(hinted), drawn(plain));

    hinted.setText("butter");
    plain.setText("butter");
    EXPECT_EQ(drawn(hinted), drawn(plain));

    hinted.clear();
    plain.clear();
    plain.setHint("Type to search");
    EXPECT_EQ(drawn(hinted), drawn(plain));
}

TEST(DrawnTextTest, TheStatusTextLiesOnThePictureOfTheWindowAsTheWindowLaysIt)
{
    // A picture with no two columns or rows alike shows any shift.
    QImage picture(37, 23, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x * 7, y * 11, (x * y) % 256));
    QWidget window;
    QPalette palette = window.palette();
    palette.setBrush(QPalette::Window, QBrush(picture));
    window.setPalette(palette);
    window.resize(300, 80);
    StatusText status(&window);
    status.setGeometry(13, 41, 200, 20);

    status.hide();
    const QImage beneath = drawn(window).copy(status.geometry());
    status.show();
    EXPECT_EQ(drawn(status), beneath);

    status.setText("Viewing 3 items.");
    EXPECT_NE(drawn(status), beneath);
    EXPECT_EQ(status.accessibleName(), "Viewing 3 items.");
}

}  // namespace
