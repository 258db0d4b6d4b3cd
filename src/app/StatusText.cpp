#include "StatusText.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>

StatusText::StatusText(QWidget* parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setAttribute(Qt::WA_OpaquePaintEvent);
    laid_out_.setTextFormat(Qt::PlainText);
}

void StatusText::setText(const QString& text)
{
    if (text == text_)
        return;
    text_ = text;
    setAccessibleName(text);
    LayOut();
    update();
}

void StatusText::LayOut()
{
    // Shaped once when the text fits, as it mostly does.
    laid_out_.setText(text_);
    laid_out_.prepare(QTransform(), font());
    if (laid_out_.size().width() > width()) {
        laid_out_.setText(fontMetrics().elidedText(text_, Qt::ElideRight, width()));
        laid_out_.prepare(QTransform(), font());
    }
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
    painter.setBrushOrigin(-mapTo(top, QPoint(0, 0)));
    painter.fillRect(rect(), top->palette().brush(QPalette::Window));
    painter.setPen(palette().color(QPalette::WindowText));
    // Centred as a label centres its line, to the fraction of a pixel that
    // shows when the screen is scaled.
    const int room = (height() - fontMetrics().height()) / 2;
    const qreal line_top = room + (fontMetrics().height() - QFontMetricsF(font()).height()) / 2;
    painter.drawStaticText(QPointF(0, line_top), laid_out_);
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
