// Small helpers that give the window's widgets their described look.
#pragma once

#include <QColor>
#include <QPalette>
#include <QPixmap>

class QFrame;
class QKeySequence;
class QToolButton;
class QWidget;

namespace look {

inline const QColor desktop(0x5F, 0x87, 0xAF);
inline const QColor aqua(0x00, 0xFF, 0xFF);
inline const QColor yellow(0xFF, 0xFF, 0x00);
inline const QColor lime(0x00, 0xFF, 0x00);
inline const QColor navy(0x00, 0x00, 0x80);
// The title list while it lists a category.
inline const QColor peach(0xFF, 0xD0, 0x9C);

void set_colour(QWidget* widget, QPalette::ColorRole role, const QColor& colour);
// A raised panel.
QFrame* make_panel(const char* name, QWidget* parent);
QToolButton* make_button(const char* name, const QString& text, const char* hint, QWidget* parent);
// A picture of the resources at its own size, taken from its finer
// "@2x" version on a screen with twice the pixels, as icons are.
QPixmap picture(const QString& path);
// Keeps the application's colours on a widget whatever its parents set.
void keep_desktop_colours(QWidget* widget);
// A tool-tip that says its key: "Show all. (Ctrl+1)"; the hint alone when
// there is no key.
QString with_key(const QString& hint, const QKeySequence& key);

}  // namespace look
