#pragma once

#include <QImage>

// Background tiles for the Wooden and Marble colour schemes. Both wrap
// seamlessly left to right and top to bottom.
constexpr int kTextureWidth = 300;
constexpr int kTextureHeight = 200;

// `scale` pixels to a point: the same tile, drawn finer.
QImage drawWoodenTexture(int scale = 1);
QImage drawMarbleTexture(int scale = 1);
