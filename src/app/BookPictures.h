// The pictures of the books, chosen by a book's icon number.
#pragma once

#include <QPixmap>

// The picture of that number; an empty picture for a number without one.
QPixmap book_picture(int number);
// The same picture at twice its size, drawn from its finer version.
QPixmap large_book_picture(int number);
// How many pictures there are: the numbers go from 0 to one less.
int book_picture_count();
// Says so: "Picture numbers go from 0 to N."
QString book_picture_range();
