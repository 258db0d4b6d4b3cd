// The pictures of the books, chosen by a book's icon number.
#pragma once

#include <QPixmap>

// The picture of that number; an empty picture for a number without one.
QPixmap book_picture(int number);
