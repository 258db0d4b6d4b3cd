// The window's own settings, kept between runs in "kitchenry.ini" (INI form)
// beside the options file: what the user arranged and where they left off.
// The options file keeps only its own keys. A missing or unreadable settings
// file, or anything but a file in its place, gives the defaults, which are
// the window as it first looks.
#pragma once

#include "SearchWords.h"
#include "zstring.h"

#include <QByteArray>
#include <QRect>
#include <QString>

// Sizes and places are kept in device-independent pixels, and the window's
// maximised state apart from its size, so that settings written at one
// scale factor come back the same at another.
struct WindowSettings {
    // The window's place and size when not maximised; invalid for the
    // starting place. Written by an older version: QWidget::saveGeometry's
    // form instead, which holds only on a screen of the same width.
    QRect normal_geometry;
    QByteArray geometry;
    bool maximized = false;
    // The heights of the top strip and the widths of the library panel; 0
    // for the starting layout.
    int top_strip = 0;
    int library_width = 0;
    // Steps of the page's text size from the described size.
    int zoom = 0;
    SearchOptions search;
    // The open book's title, empty when none was open, and its recipe on
    // show: its position and title, so a changed book is noticed.
    zstring book;
    bool has_recipe = false;
    unsigned recipe = 0;
    zstring recipe_title;
};

// The settings file in a program folder.
QString WindowSettingsPath(const zstring& program_dir);
WindowSettings LoadWindowSettings(const QString& path);
// False when the file could not be written, or something that is no file is
// in its place (it is left alone).
bool SaveWindowSettings(const QString& path, const WindowSettings& settings);
