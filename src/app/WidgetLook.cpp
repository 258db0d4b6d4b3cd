#include "WidgetLook.h"

#include <QFrame>
#include <QIcon>
#include <QToolButton>

namespace look {

void set_colour(QWidget* widget, QPalette::ColorRole role, const QColor& colour)
{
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

QToolButton* make_button(const char* name, const QString& text, const char* hint, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    return button;
}

QPixmap picture(const QString& path)
{
    const QPixmap plain(path);
    return QIcon(path).pixmap(plain.size());
}

}  // namespace look
