// The books' pictures, one per icon number, shared by the window, the print
// driver and the book tool.
#pragma once

#include <QImage>

int book_image_count();
// A null image for a number without a picture.
QImage book_image(int icon_number);
// The same picture drawn for print: 512 pixels square, sharp at 300 pixels
// to the inch up to 1.7 inches across.
QImage book_print_image(int icon_number);
