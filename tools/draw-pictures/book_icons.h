#pragma once

#include <QImage>

constexpr int kBookIconCount = 24;
constexpr int kBookIconSize = 32;

// The library list's icon for a book with the given icon number.
QImage drawBookIcon(int index);
