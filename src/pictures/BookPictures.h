// The books' pictures, one per icon number, shared by the window, the print
// driver and the book tool.
#pragma once

#include <QImage>

int book_picture_count();
// A null image for a number without a picture.
QImage book_picture(int icon_number);
