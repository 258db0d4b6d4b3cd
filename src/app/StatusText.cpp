/*
 * Draws a single status line through LaidOutLine. setText, a resize and a font change each lay the
 * text out again over the widget's width, one font line high and centred vertically. paintEvent
 * then only fills the background and draws what was laid out.
 */
#include "StatusText.h"

#include <QEvent>
#include <QPainter>

StatusText::StatusText(QWidget* parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // paintEvent fills every pixel, so Qt need not paint the parent beneath first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void StatusText::setText(const QString& text)
{
    // The same text again costs no layout and no repaint.
    if (text == text_)
        return;
    text_ = text;
    setAccessibleName(text);
    LayOut();
    update();
}

void StatusText::LayOut()
{
    const int height = fontMetrics().height();
    // The line is centred vertically. For example, a widget 24 pixels high with a 16-pixel font
    // line puts its top at 4.
    laid_out_.LayOut(text_, *this, QRect(0, (this->height() - height) / 2, width(), height));
}

QSize StatusText::sizeHint() const
{
    return {fontMetrics().averageCharWidth() * 20, fontMetrics().height()};
}

QSize StatusText::minimumSizeHint() const
{
    return {0, fontMetrics().height()};
}

void StatusText::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // A picture of a colour scheme lies as the window lays it.
    const QWidget* const top = window();
    // Setting the brush origin to the window's origin makes a patterned window brush line up with
    // the window's own painting around this widget.
    painter.setBrushOrigin(-mapTo(top, QPoint(0, 0)));
    painter.fillRect(rect(), top->palette().brush(QPalette::Window));
    painter.setPen(palette().color(QPalette::WindowText));
    laid_out_.Draw(painter);
}

void StatusText::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayOut();
}

void StatusText::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        LayOut();
}
