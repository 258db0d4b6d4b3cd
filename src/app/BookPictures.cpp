#include "BookPictures.h"

#include "WidgetLook.h"

#include <QFile>

#include <vector>

namespace {

const std::vector<QPixmap>& pictures()
{
    static const std::vector<QPixmap> all = [] {
        std::vector<QPixmap> list;
        for (int n = 0;; ++n) {
            const QString path = QString(":/pictures/books/book%1.png").arg(n, 2, 10, QChar('0'));
            if (!QFile::exists(path))
                break;
            list.push_back(look::picture(path));
        }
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
