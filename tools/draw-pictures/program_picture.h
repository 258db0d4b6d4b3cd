#pragma once

#include <QImage>

// The program's picture: an open recipe book under a chef's hat, with a
// wooden spoon. Drawn afresh for each size so it stays sharp.
QImage drawProgramPicture(int size);

// The "marked as favourite" picture beside the recipe caption.
QImage drawFavoritePicture(int size);

// The marks beside a title in the title list: a heart for a favourite, a
// crossed circle for a recipe marked Yuk!.
QImage drawTitleMarkPicture(int size, bool favourite);
