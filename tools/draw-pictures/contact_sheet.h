#pragma once

#include "named_picture.h"

// One overview picture of everything drawn, icons enlarged without smoothing
// so every pixel can be judged, on the backgrounds they will sit on.
QImage drawContactSheet(const PictureList &pictures);
