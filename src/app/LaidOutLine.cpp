/*
 * Keeps a QStaticText and the point to draw it at, both computed in LayOut, so Draw only paints.
 */
#include "LaidOutLine.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QRect>
#include <QWidget>

LaidOutLine::LaidOutLine()
{
    line_.setTextFormat(Qt::PlainText);
}

void LaidOutLine::LayOut(const QString& text, const QWidget& widget, const QRect& room)
{
    // Shaped once when the text fits, as it mostly does.
    line_.setText(text);
    line_.prepare(QTransform(), widget.font());
    if (line_.size().width() > room.width()) {
        line_.setText(widget.fontMetrics().elidedText(text, Qt::ElideRight, room.width()));
        line_.prepare(QTransform(), widget.font());
    }
    at_ = QPointF(room.left(), room.top() + (room.height() - QFontMetricsF(widget.font()).height()) / 2);
}

void LaidOutLine::Draw(QPainter& painter) const
{
    painter.drawStaticText(at_, line_);
}
