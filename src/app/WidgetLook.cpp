/*
 * Builds widgets in the window's described look: each helper sets a widget's name, palette, frame
 * or text, and returns it with the given parent, so that parent's widget tree owns it. The helpers
 * share no state and can be called in any order.
 */
#include "WidgetLook.h"

#include <QApplication>
#include <QFrame>
#include <QIcon>
#include <QKeySequence>
#include <QToolButton>

namespace look {

void set_colour(QWidget* widget, QPalette::ColorRole role, const QColor& colour)
{
    // The palette is copied, changed and set back whole, because a widget's palette can't be
    // changed in place.
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

QFrame* make_panel(const char* name, QWidget* parent)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    return panel;
}

void keep_desktop_colours(QWidget* widget)
{
    const QPalette desktop_palette = QApplication::palette();
    QPalette palette = widget->palette();
    // Only these nine roles are taken from the application palette; the roles not listed keep
    // whatever the widget inherited.
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Button,
                                           QPalette::Window, QPalette::Light, QPalette::Midlight, QPalette::Mid,
                                           QPalette::Dark, QPalette::Shadow})
        palette.setBrush(role, desktop_palette.brush(role));
    widget->setPalette(palette);
}

QToolButton* make_button(const char* name, const QString& text, const char* hint, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    return button;
}

QString with_key(const QString& hint, const QKeySequence& key)
{
    // An empty key returns the hint unchanged. Otherwise the key is added in brackets, spelled as
    // the platform shows it: "Show all." with Ctrl+1 gives "Show all. (Ctrl+1)".
    if (key.isEmpty())
        return hint;
    return QStringLiteral("%1 (%2)").arg(hint, key.toString(QKeySequence::NativeText));
}

QPixmap picture(const QString& path)
{
    const QPixmap plain(path);
    return QIcon(path).pixmap(plain.size());
}

}  // namespace look
