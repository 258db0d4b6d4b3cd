// The window's fonts, asked for by their design names first and backed by
// common fonts where those are missing.
#pragma once

#include <QFont>

QFont sans_font(int pixel_size, bool bold);
QFont mono_font(int pixel_size, bool bold);
