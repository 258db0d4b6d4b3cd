#pragma once

#include <QImage>

constexpr int kBookIconCount = 24;
constexpr int kBookIconSize = 32;
// Pixels to a point of the pictures a cookbook prints.
constexpr int kBookPrintScale = 16;

// The library list's icon for a book with the given icon number, `scale`
// pixels to a point.
QImage drawBookIcon(int index, int scale = 1);
