/*
 * Draws the program picture, the favourite heart and the two title marks with a QPainter scaled so
 * that a 100 by 100 box fills the image. The program picture is layered as spoon, open book, then
 * chef's hat, and each later shape covers the earlier ones. Outlines here use plain pens in box
 * units, not cosmeticPen, so they thicken with the picture.
 */
#include "program_picture.h"

#include "emblems.h"
#include "paint_helpers.h"

#include <QLinearGradient>
#include <QPainter>

namespace {

// Both pictures are drawn in a 100 by 100 box; outline widths are in box
// units so they grow with the picture.
constexpr qreal kLine = 1.8;

QPen outline(const QColor &colour)
{
    // A non-cosmetic pen is scaled with the painter: at size 64 the 1.8-unit line is about 1.15
    // pixels wide.
    return QPen(colour, kLine, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

QPainterPath page(qreal outerX)
{
    // The spine is at x 50; the outer edge is a mirror of the other page's.
    auto x = [outerX](qreal fromSpine) { return 50 + (outerX - 50) * fromSpine; };
    QPainterPath path;
    // A page runs from the spine at y 54 down to y 92. For page(6), x(0.27) is 50 - 44 × 0.27 ≈
    // 38.1; page(94) mirrors it to the right.
    path.moveTo(50, 54);
    path.cubicTo(x(0.27), 44, x(0.68), 43, x(1), 47);
    path.lineTo(x(1), 87);
    path.cubicTo(x(0.68), 83, x(0.27), 84, 50, 92);
    path.closeSubpath();
    return path;
}

void drawSpoon(QPainter &p)
{
    const QColor wood(205, 145, 75);
    p.save();
    // Translate comes before rotate, so the handle and bowl drawn around the origin turn 35° about
    // (84, 14). The save and restore keep this transform away from the book.
    p.translate(84, 14);
    p.rotate(35);
    p.setPen(outline(QColor(110, 65, 25)));
    p.setBrush(wood);
    p.drawRoundedRect(QRectF(-3, 8, 6, 44), 3, 3);
    p.drawEllipse(QRectF(-8, -12, 16, 22));
    p.restore();
}

void drawOpenBook(QPainter &p)
{
    QPainterPath cover;
    // The cover reaches y 97 at the spine, below the pages' 92, so a red edge shows under them.
    cover.moveTo(2, 50);
    cover.lineTo(2, 91);
    cover.cubicTo(20, 87, 40, 89, 50, 97);
    cover.cubicTo(60, 89, 80, 87, 98, 91);
    cover.lineTo(98, 50);
    cover.closeSubpath();
    p.setPen(outline(QColor(90, 15, 15)));
    p.setBrush(QColor(175, 40, 35));
    p.drawPath(cover);

    // The gradient spans y 44 to 92, which is the pages' height.
    QLinearGradient paper(QPointF(0, 44), QPointF(0, 92));
    paper.setColorAt(0, QColor(255, 253, 245));
    paper.setColorAt(1, QColor(238, 230, 210));
    p.setPen(outline(QColor(140, 125, 100)));
    p.setBrush(paper);
    p.drawPath(page(6));
    p.drawPath(page(94));

    // Written lines on the left page, a dish on the right one.
    p.setPen(QPen(QColor(120, 120, 150), kLine * 0.8, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    for (int row = 0; row < 5; ++row) {
        const qreal y = 55 + 6.5 * row;
        QPainterPath writing;
        writing.moveTo(12, y);
        // Rows 0 to 3 end at x 44, 2 units lower. The last row, at y 81, ends at 34 and rises 1,
        // which makes it a shorter closing line.
        writing.quadTo(30, y - 4, row == 4 ? 34 : 44, y + (row == 4 ? -1 : 2));
        p.drawPath(writing);
    }
    // The pot sits in the right page's box, from x 58 to 88.
    drawEmblem(p, Emblem::Pot, QRectF(58, 54, 30, 26));
}

} // namespace

QImage drawProgramPicture(int size)
{
    // The scale is 1, so `size` is both points and pixels. Callers pass the finer size themselves.
    QImage image = transparentImage(size, size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 100.0, size / 100.0);
    drawSpoon(p);
    drawOpenBook(p);
    // The hat is drawn last so that it covers the top of the book and the spoon.
    drawEmblem(p, Emblem::ChefHat, QRectF(27, 0, 46, 50));
    return image;
}

QImage drawFavoritePicture(int size)
{
    QImage image = transparentImage(size, size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 100.0, size / 100.0);
    QLinearGradient red(QPointF(0, 8), QPointF(0, 96));
    red.setColorAt(0, QColor(250, 70, 90));
    red.setColorAt(1, QColor(190, 10, 35));
    p.setPen(outline(QColor(110, 0, 20)));
    p.setBrush(red);
    p.drawPath(heartPath(QRectF(4, 8, 92, 86)));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 160));
    // A translucent white ellipse on the upper left lobe serves as a highlight.
    p.drawEllipse(QRectF(18, 22, 18, 12));
    return image;
}

QImage drawTitleMarkPicture(int size, bool favourite)
{
    QImage image = transparentImage(size, size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 100.0, size / 100.0);
    // Thicker outlines than the large pictures': they must hold on every
    // colour the title list takes.
    const qreal line = 7;
    if (favourite) {
        p.setPen(QPen(QColor(110, 0, 20), line, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(QColor(225, 30, 55));
        p.drawPath(heartPath(QRectF(6, 10, 88, 82)));
        // The favourite mark is only the heart, so it returns before the crossed circle.
        return image;
    }
    p.setPen(QPen(QColor(30, 35, 45), line));
    p.setBrush(QColor(95, 105, 120));
    p.drawEllipse(QRectF(6, 6, 88, 88));
    // The cross strokes are 13 units wide in box units, thicker than the outline, so they read at
    // 14 points.
    p.setPen(QPen(Qt::white, 13, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(32, 32), QPointF(68, 68));
    p.drawLine(QPointF(68, 32), QPointF(32, 68));
    return image;
}
