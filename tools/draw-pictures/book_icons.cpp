#include "book_icons.h"

#include "emblems.h"
#include "paint_helpers.h"

#include <QLinearGradient>
#include <QPainter>

namespace {

// One cover colour per icon number; neighbours differ clearly so that books
// are told apart at a glance even before the emblem is read.
const QColor kCovers[kBookIconCount] = {
    QColor(178, 34, 34),   QColor(36, 86, 200),   QColor(229, 106, 160), QColor(46, 139, 58),
    QColor(139, 90, 43),   QColor(17, 134, 138),  QColor(112, 122, 28),  QColor(230, 126, 0),
    QColor(79, 163, 224),  QColor(27, 42, 102),   QColor(107, 63, 160),  QColor(122, 20, 40),
    QColor(52, 73, 94),    QColor(124, 181, 24),  QColor(194, 24, 91),   QColor(155, 114, 208),
    QColor(43, 43, 43),    QColor(120, 144, 156), QColor(201, 160, 0),   QColor(30, 86, 49),
    QColor(192, 86, 26),   QColor(240, 120, 100),   QColor(200, 168, 120), QColor(93, 64, 55),
};

} // namespace

QImage drawBookIcon(int index, int scale)
{
    QImage image = transparentImage(kBookIconSize, kBookIconSize, scale);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    const QColor cover = kCovers[index];
    const QColor shade = cover.darker(150);
    const QColor edge = cover.darker(260);

    // Back cover and the block of pages peeking out under the front cover.
    setOutlineAndFill(p, edge, shade);
    p.drawRoundedRect(QRectF(5.5, 3.5, 23, 26), 2, 2);
    setOutlineAndFill(p, QColor(150, 140, 120), QColor(252, 248, 236));
    p.drawRect(QRectF(8.5, 24.5, 19, 3));
    p.setPen(cosmeticPen(p, QColor(200, 190, 170)));
    p.drawLine(QPointF(9, 26), QPointF(27, 26));

    QLinearGradient shine(QPointF(4, 2), QPointF(28, 25));
    shine.setColorAt(0, cover.lighter(135));
    shine.setColorAt(1, cover);
    p.setPen(cosmeticPen(p, edge));
    p.setBrush(shine);
    p.drawRoundedRect(QRectF(3.5, 1.5, 24, 23), 2, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(shade);
    p.drawRect(QRectF(4, 2, 3, 22));

    // Label with the emblem of the collection.
    setOutlineAndFill(p, edge, QColor(255, 251, 238));
    p.drawEllipse(QPointF(17.5, 13), 9, 9);
    drawEmblem(p, static_cast<Emblem>(index % kEmblemCount), QRectF(11, 6.5, 13, 13));
    return image;
}
