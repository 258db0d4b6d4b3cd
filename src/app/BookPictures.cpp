#include "BookPictures.h"

#include "BookImages.h"
#include "WidgetLook.h"

#include <QGuiApplication>

#include <vector>

namespace {

QString picture_path(int number)
{
    return QStringLiteral(":/pictures/books/book%1.png").arg(number, 2, 10, QLatin1Char('0'));
}

const std::vector<QPixmap>& pictures()
{
    static const std::vector<QPixmap> all = [] {
        std::vector<QPixmap> list;
        // The pictures' own library registers them; the window takes each
        // from its resource path, so that a screen with twice the pixels
        // gets the "@2x" version.
        for (int n = 0; n < book_image_count(); ++n)
            list.push_back(look::picture(picture_path(n)));
        return list;
    }();
    return all;
}

}  // namespace

int book_picture_count()
{
    return static_cast<int>(pictures().size());
}

QString book_picture_range()
{
    return QStringLiteral("Picture numbers go from 0 to %1.").arg(book_picture_count() - 1);
}

QPixmap book_picture(int number)
{
    if (number < 0 || static_cast<std::size_t>(number) >= pictures().size())
        return QPixmap();
    return pictures()[static_cast<std::size_t>(number)];
}

QPixmap large_book_picture(int number)
{
    if (book_picture(number).isNull())
        return QPixmap();
    // The finer version is twice the size; a screen with more pixels still
    // gets it at twice the size, drawn larger.
    QPixmap finer(picture_path(number).replace(QStringLiteral(".png"), QStringLiteral("@2x.png")));
    const qreal ratio = qApp->devicePixelRatio();
    const int side = qRound(finer.width() * ratio);
    if (side != finer.width())
        finer = finer.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    finer.setDevicePixelRatio(ratio);
    return finer;
}
