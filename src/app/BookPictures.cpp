#include "BookPictures.h"

#include "BookImages.h"

#include <vector>

namespace {

const std::vector<QPixmap>& pictures()
{
    static const std::vector<QPixmap> all = [] {
        std::vector<QPixmap> list;
        for (int n = 0; n < book_image_count(); ++n)
            list.push_back(QPixmap::fromImage(book_image(n)));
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
