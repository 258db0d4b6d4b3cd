/*
 * Builds the window's fonts from lists of family names tried in order, each with a style hint so
 * that a sans or monospace face can still be picked when none of the names is installed.
 */
#include "AppFonts.h"

#include <QStringList>

namespace {

QFont font(const QStringList& families, QFont::StyleHint hint, int pixel_size, bool bold)
{
    QFont f;
    f.setFamilies(families);
    f.setStyleHint(hint);
    f.setPixelSize(pixel_size);
    f.setBold(bold);
    return f;
}

}  // namespace

QFont sans_font(int pixel_size, bool bold)
{
    return font({"Microsoft Sans Serif", "Liberation Sans", "DejaVu Sans", "Arial", "Helvetica"}, QFont::SansSerif,
                pixel_size, bold);
}

QFont mono_font(int pixel_size, bool bold)
{
    return font({"Courier New", "Liberation Mono", "DejaVu Sans Mono", "Courier"}, QFont::Monospace, pixel_size, bold);
}
