/*
 * Serves the book pictures compiled in as resources. The count is found once, by checking numbered
 * paths from 0 until one is missing. Both lookups give a null image for any number outside that
 * count.
 */
#include "BookImages.h"

#include <QFile>
#include <QString>

// Resources in a static library register only when asked to, and only from
// outside any namespace.
static void register_book_pictures()
{
    Q_INIT_RESOURCE(book_pictures);
}

namespace {

QString picture_path(int icon_number, const char* folder = "books")
{
    // The number is padded to two digits: picture 7 is ":/pictures/books/book07.png", and its
    // print form is in "books/print".
    return QStringLiteral(":/pictures/%1/book%2.png").arg(QLatin1String(folder)).arg(icon_number, 2, 10, QLatin1Char('0'));
}

}  // namespace

int book_image_count()
{
    // The lambda runs once, on the first call. Every lookup goes through this count, so the
    // resources are always registered before a path is opened.
    static const int count = [] {
        register_book_pictures();
        int n = 0;
        while (QFile::exists(picture_path(n)))
            ++n;
        return n;
    }();
    return count;
}

QImage book_image(int icon_number)
{
    if (icon_number < 0 || icon_number >= book_image_count())
        return QImage();
    return QImage(picture_path(icon_number));
}

QImage book_print_image(int icon_number)
{
    if (icon_number < 0 || icon_number >= book_image_count())
        return QImage();
    return QImage(picture_path(icon_number, "books/print"));
}
