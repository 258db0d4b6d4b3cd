/*
 * Shared painting helpers for the picture drawers: pens whose width follows the image's pixel
 * ratio, clear images drawn in points, unions of overlapping paths, and heart and star outlines
 * fitted to a box or centre.
 */
#include "paint_helpers.h"

#include <QPainter>
#include <QtMath>

QPen cosmeticPen(const QPainter &p, const QColor &colour, qreal width)
{
    // The width is multiplied by the device's pixel ratio because a cosmetic width counts device
    // pixels; a width of 1 on a scale-2 image becomes 2 pixels, matching the 1x picture.
    QPen pen(colour, width * p.device()->devicePixelRatioF());
    pen.setCosmetic(true);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    return pen;
}

void setOutlineAndFill(QPainter &p, const QColor &outline, const QColor &fill)
{
    p.setPen(cosmeticPen(p, outline));
    p.setBrush(fill);
}

QImage transparentImage(int width, int height, int scale)
{
    // The pixel size is points times scale, and the ratio set below lets painting stay in points:
    // 14 points at scale 2 gives 28 by 28 pixels.
    QImage image(width * scale, height * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    // A new QImage holds no defined pixels, so it is cleared before anything is painted.
    image.fill(Qt::transparent);
    return image;
}

QPainterPath merged(QPainterPath path)
{
    // Winding fill must be set before simplified(), so that the overlaps are counted as inside and
    // joined.
    path.setFillRule(Qt::WindingFill);
    return path.simplified();
}

QPainterPath heartPath(const QRectF &box)
{
    // The at helper maps fractions of the box to points, so (0.5, 1.0) is the tip at the bottom
    // middle.
    auto at = [&box](qreal u, qreal v) {
        return QPointF(box.left() + u * box.width(), box.top() + v * box.height());
    };
    QPainterPath path;
    path.moveTo(at(0.5, 0.24));
    path.cubicTo(at(0.42, 0.02), at(0.0, 0.0), at(0.02, 0.34));
    path.cubicTo(at(0.05, 0.62), at(0.36, 0.78), at(0.5, 1.0));
    path.cubicTo(at(0.64, 0.78), at(0.95, 0.62), at(0.98, 0.34));
    path.cubicTo(at(1.0, 0.0), at(0.58, 0.02), at(0.5, 0.24));
    path.closeSubpath();
    return path;
}

QPainterPath starPath(const QPointF &centre, qreal outer, qreal inner, int points)
{
    QPainterPath path;
    for (int i = 0; i < points * 2; ++i) {
        const qreal radius = (i % 2 == 0) ? outer : inner;
        // The corners start straight up (-π/2 with y pointing down) and step π/points: 5 points
        // give 10 corners 36° apart, alternating outer and inner radius.
        const qreal angle = -M_PI / 2 + i * M_PI / points;
        const QPointF corner = centre + QPointF(radius * qCos(angle), radius * qSin(angle));
        if (i == 0)
            path.moveTo(corner);
        else
            path.lineTo(corner);
    }
    path.closeSubpath();
    return path;
}
