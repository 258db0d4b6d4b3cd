#pragma once

#include "named_picture.h"

// The 16 by 16 menu and action icons, named actions/<name>.png, `scale`
// pixels to a point.
PictureList drawActionIcons(int scale = 1);

// The 16 by 16 glyphs of the three search-word buttons, named glyphs/<name>.png.
PictureList drawGlyphs(int scale = 1);
