#pragma once

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QPen>

class QPainter;

// A pen whose width stays in device pixels whatever the painter's scale, so
// outlines stay crisp on small icons; on a picture of several pixels to a
// point it is as many pixels wide, so a finer picture looks the same.
QPen cosmeticPen(const QPainter &p, const QColor &colour, qreal width = 1.0);

// Sets a cosmetic outline and a fill in one go.
void setOutlineAndFill(QPainter &p, const QColor &outline, const QColor &fill);

// A clear picture of width by height points, `scale` pixels to a point:
// painted in points, it is drawn at the finer resolution.
QImage transparentImage(int width, int height, int scale = 1);

// The outline of everything the path covers: overlapping shapes become one,
// where the default odd-even rule would punch holes into the overlaps.
QPainterPath merged(QPainterPath path);

QPainterPath heartPath(const QRectF &box);
QPainterPath starPath(const QPointF &centre, qreal outer, qreal inner, int points = 5);
