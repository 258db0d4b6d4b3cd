/*
 * Paints 24 food and kitchen emblems with QPainter, each by its own function into the 100 by 100
 * box. drawEmblem, the only function visible outside, saves the painter, maps the 100-unit box
 * onto the caller's rectangle, runs the function kPainters holds for the emblem and restores the
 * painter, so each function may leave pens, brushes and transforms changed. Within a function
 * later shapes cover earlier ones, so drawing order decides which parts hide which.
 */
#include "emblems.h"

#include "paint_helpers.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

// Every emblem is drawn in a 100 by 100 box; outlines are cosmetic so they
// stay one pixel wide at any size.
namespace {

const QColor kInk(45, 35, 30);

// Side handles first so the body covers their inner ends, then the lighter lid and its knob on
// top.
void pot(QPainter &p)
{
    setOutlineAndFill(p, kInk, QColor(85, 95, 110));
    p.drawRoundedRect(QRectF(3, 46, 20, 11), 4, 4);
    p.drawRoundedRect(QRectF(77, 46, 20, 11), 4, 4);
    QPainterPath body;
    body.moveTo(15, 42);
    body.lineTo(85, 42);
    body.lineTo(81, 80);
    body.quadTo(80, 92, 68, 92);
    body.lineTo(32, 92);
    body.quadTo(20, 92, 19, 80);
    body.closeSubpath();
    p.drawPath(body);
    setOutlineAndFill(p, kInk, QColor(160, 170, 185));
    p.drawRoundedRect(QRectF(9, 31, 82, 12), 6, 6);
    p.drawEllipse(QRectF(40, 15, 20, 17));
}

// The tail's front point at (64, 50) lies inside the body, which is drawn over it to hide the
// joint.
void fish(QPainter &p)
{
    setOutlineAndFill(p, QColor(15, 50, 100), QColor(60, 135, 215));
    QPainterPath tail;
    tail.moveTo(64, 50);
    tail.lineTo(96, 24);
    tail.lineTo(88, 50);
    tail.lineTo(96, 76);
    tail.closeSubpath();
    p.drawPath(tail);
    QPainterPath body;
    body.moveTo(4, 50);
    body.cubicTo(20, 16, 62, 16, 76, 50);
    body.cubicTo(62, 84, 20, 84, 4, 50);
    p.drawPath(body);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(15, 30, 60));
    p.drawEllipse(QPointF(24, 44), 6, 6);
}

void cake(QPainter &p)
{
    // Flame, then candle, then the cake, whose top the icing then covers.
    setOutlineAndFill(p, QColor(200, 100, 0), QColor(255, 205, 40));
    QPainterPath flame;
    flame.moveTo(50, 2);
    flame.cubicTo(60, 14, 60, 24, 50, 26);
    flame.cubicTo(40, 24, 40, 14, 50, 2);
    p.drawPath(flame);
    setOutlineAndFill(p, kInk, QColor(80, 150, 230));
    p.drawRect(QRectF(45, 26, 10, 16));
    setOutlineAndFill(p, QColor(120, 30, 60), QColor(235, 110, 160));
    p.drawRoundedRect(QRectF(8, 42, 84, 50), 6, 6);
    QPainterPath icing;
    icing.moveTo(8, 48);
    icing.quadTo(8, 42, 14, 42);
    icing.lineTo(86, 42);
    icing.quadTo(92, 42, 92, 48);
    icing.lineTo(92, 60);
    // x steps 92, 78, 64, 50, 36, 22, each curve ending 14 further left, so six scallops end at x
    // 8 before the path closes back to (8, 48).
    for (qreal x = 92; x > 10; x -= 14)
        icing.quadTo(x - 7, 74, x - 14, 60);
    icing.closeSubpath();
    setOutlineAndFill(p, QColor(120, 30, 60), QColor(255, 250, 240));
    p.drawPath(icing);
}

void leaf(QPainter &p)
{
    const QColor vein(20, 80, 20);
    setOutlineAndFill(p, vein, QColor(80, 180, 60));
    QPainterPath shape;
    shape.moveTo(14, 86);
    shape.cubicTo(8, 38, 40, 10, 92, 8);
    shape.cubicTo(90, 60, 62, 92, 14, 86);
    p.drawPath(shape);
    p.setPen(cosmeticPen(p, vein));
    // The vein starts at (6, 94), past the leaf's base at (14, 86), so its end shows as a stalk.
    p.drawLine(QPointF(6, 94), QPointF(72, 28));
}

void bread(QPainter &p)
{
    setOutlineAndFill(p, QColor(110, 60, 20), QColor(220, 155, 75));
    QPainterPath loaf;
    loaf.moveTo(6, 80);
    loaf.lineTo(6, 54);
    loaf.cubicTo(6, 16, 94, 16, 94, 54);
    loaf.lineTo(94, 80);
    loaf.quadTo(94, 88, 86, 88);
    loaf.lineTo(14, 88);
    loaf.quadTo(6, 88, 6, 80);
    p.drawPath(loaf);
    p.setPen(cosmeticPen(p, QColor(130, 70, 20), 1.3));
    for (qreal x : {24.0, 44.0, 64.0})
        p.drawLine(QPointF(x, 58), QPointF(x + 12, 36));
}

void cup(QPainter &p)
{
    const QColor line(90, 30, 20);
    const QColor mug(220, 85, 55);
    setOutlineAndFill(p, line, QColor(245, 240, 230));
    // Saucer first; the handle is a ring, an ellipse with a smaller one subtracted, drawn before
    // the body so the body covers its left side.
    p.drawEllipse(QRectF(4, 80, 92, 16));
    QPainterPath handle;
    handle.addEllipse(QRectF(58, 40, 32, 30));
    QPainterPath hole;
    hole.addEllipse(QRectF(66, 48, 16, 14));
    setOutlineAndFill(p, line, mug);
    p.drawPath(handle.subtracted(hole));
    QPainterPath body;
    body.moveTo(14, 34);
    body.lineTo(74, 34);
    body.lineTo(70, 76);
    body.quadTo(68, 88, 56, 88);
    body.lineTo(32, 88);
    body.quadTo(20, 88, 18, 76);
    body.closeSubpath();
    p.drawPath(body);
    setOutlineAndFill(p, line, QColor(110, 60, 30));
    p.drawEllipse(QRectF(14, 29, 60, 10));
    p.setPen(cosmeticPen(p, QColor(130, 130, 130), 1.2));
    p.setBrush(Qt::NoBrush);
    // Two wisps of steam, each an S-curve rising from y 24 to 2.
    for (qreal x : {34.0, 54.0}) {
        QPainterPath steam;
        steam.moveTo(x, 24);
        steam.cubicTo(x - 8, 16, x + 8, 12, x, 2);
        p.drawPath(steam);
    }
}

void pepper(QPainter &p)
{
    setOutlineAndFill(p, QColor(110, 10, 10), QColor(225, 35, 30));
    QPainterPath body;
    body.moveTo(22, 28);
    body.cubicTo(52, 18, 76, 44, 88, 94);
    body.cubicTo(62, 72, 40, 58, 22, 54);
    body.quadTo(12, 42, 22, 28);
    p.drawPath(body);
    const QColor stem(30, 110, 30);
    setOutlineAndFill(p, QColor(15, 60, 15), stem);
    // Green cap over the body's round end, then the stalk line.
    p.drawEllipse(QPointF(18, 40), 8, 14);
    p.setPen(cosmeticPen(p, stem, 2.0));
    p.drawLine(QPointF(16, 30), QPointF(8, 8));
}

void cheese(QPainter &p)
{
    const QColor line(150, 95, 0);
    setOutlineAndFill(p, line, QColor(255, 225, 90));
    // The lighter top face, then the front face sharing its edge from (4, 58) to (96, 44), then
    // darker holes.
    p.drawPolygon(QPolygonF({QPointF(4, 58), QPointF(74, 22), QPointF(96, 44)}));
    setOutlineAndFill(p, line, QColor(245, 190, 40));
    p.drawPolygon(QPolygonF({QPointF(4, 58), QPointF(96, 44), QPointF(96, 80), QPointF(4, 90)}));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 135, 10));
    p.drawEllipse(QPointF(28, 72), 7, 6);
    p.drawEllipse(QPointF(58, 66), 9, 7);
    p.drawEllipse(QPointF(80, 74), 5, 4);
}

void egg(QPainter &p)
{
    setOutlineAndFill(p, QColor(120, 120, 120), QColor(255, 255, 255));
    QPainterPath white;
    white.moveTo(20, 30);
    white.cubicTo(34, 4, 70, 6, 82, 24);
    white.cubicTo(98, 40, 96, 70, 80, 84);
    white.cubicTo(64, 98, 30, 96, 16, 80);
    white.cubicTo(2, 64, 6, 44, 20, 30);
    p.drawPath(white);
    setOutlineAndFill(p, QColor(190, 110, 0), QColor(255, 180, 20));
    p.drawEllipse(QPointF(50, 52), 20, 20);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 240, 190));
    p.drawEllipse(QPointF(43, 45), 6, 5);
}

void cutlery(QPainter &p)
{
    setOutlineAndFill(p, QColor(50, 55, 70), QColor(205, 210, 222));
    QPainterPath fork;
    fork.addRoundedRect(QRectF(14, 6, 30, 34), 4, 4);
    fork.addRoundedRect(QRectF(24, 36, 10, 58), 4, 4);
    QPainterPath gaps;
    gaps.addRect(QRectF(20.5, 0, 4.5, 26));
    gaps.addRect(QRectF(33, 0, 4.5, 26));
    // Cutting the two 4.5-wide gaps from the top down to y 26 leaves three tines 20 long: 14 to
    // 20.5, 25 to 33 and 37.5 to 44.
    p.drawPath(merged(fork).subtracted(gaps));
    QPainterPath knife;
    knife.moveTo(60, 56);
    knife.lineTo(60, 6);
    knife.quadTo(84, 12, 80, 56);
    knife.closeSubpath();
    // The handle overlaps the blade from y 52 to 56, and both go through merged as one path.
    knife.addRoundedRect(QRectF(62, 52, 12, 42), 4, 4);
    p.drawPath(merged(knife));
}

void star(QPainter &p)
{
    setOutlineAndFill(p, QColor(160, 100, 0), QColor(255, 200, 20));
    p.drawPath(starPath(QPointF(50, 54), 48, 20));
}

void heart(QPainter &p)
{
    setOutlineAndFill(p, QColor(120, 0, 20), QColor(225, 30, 55));
    p.drawPath(heartPath(QRectF(4, 8, 92, 86)));
}

void carrot(QPainter &p)
{
    // The origin moves to the box centre and the axes turn 45 degrees, left unrestored since
    // drawEmblem restores the painter.
    p.translate(50, 50);
    p.rotate(-45);
    setOutlineAndFill(p, QColor(20, 90, 20), QColor(60, 170, 50));
    // Leaves fan out from a point 22 along the axis, each in its own save and restore so the turns
    // do not add up.
    for (qreal angle : {-30.0, 0.0, 30.0}) {
        p.save();
        p.translate(22, 0);
        p.rotate(angle);
        p.drawEllipse(QRectF(0, -6, 30, 12));
        p.restore();
    }
    setOutlineAndFill(p, QColor(150, 60, 0), QColor(250, 130, 20));
    QPainterPath body;
    // The root runs from -50 to a blunt end between 24 and 32 along the axis, covering the leaves'
    // bases.
    body.moveTo(-50, 0);
    body.quadTo(-12, 16, 24, 16);
    body.quadTo(32, 0, 24, -16);
    body.quadTo(-12, -16, -50, 0);
    p.drawPath(body);
    p.setPen(cosmeticPen(p, QColor(170, 80, 0)));
    p.drawLine(QPointF(-18, -6), QPointF(-8, -6));
    p.drawLine(QPointF(0, 6), QPointF(12, 6));
}

void apple(QPainter &p)
{
    setOutlineAndFill(p, QColor(110, 0, 10), QColor(215, 30, 40));
    QPainterPath body;
    body.moveTo(50, 30);
    body.cubicTo(66, 16, 96, 22, 94, 54);
    body.cubicTo(92, 82, 68, 98, 50, 88);
    body.cubicTo(32, 98, 8, 82, 6, 54);
    body.cubicTo(4, 22, 34, 16, 50, 30);
    p.drawPath(body);
    p.setPen(cosmeticPen(p, QColor(100, 60, 20), 1.5));
    p.drawLine(QPointF(50, 30), QPointF(54, 8));
    setOutlineAndFill(p, QColor(20, 90, 20), QColor(70, 170, 50));
    // Leaf as an ellipse turned 20 degrees beside the stalk.
    p.save();
    p.translate(70, 14);
    p.rotate(-20);
    p.drawEllipse(QRectF(-14, -6, 28, 12));
    p.restore();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 150));
    p.drawEllipse(QRectF(22, 38, 10, 16));
}

void cherries(QPainter &p)
{
    p.setBrush(Qt::NoBrush);
    p.setPen(cosmeticPen(p, QColor(60, 120, 30), 1.3));
    QPainterPath stems;
    // Both stems meet at (62, 8) and run down into the cherries, drawn afterwards over their ends.
    stems.moveTo(28, 62);
    stems.quadTo(34, 30, 62, 8);
    stems.moveTo(72, 58);
    stems.quadTo(66, 30, 62, 8);
    p.drawPath(stems);
    setOutlineAndFill(p, QColor(20, 90, 20), QColor(80, 170, 50));
    p.save();
    p.translate(76, 12);
    p.rotate(15);
    p.drawEllipse(QRectF(-14, -6, 28, 12));
    p.restore();
    setOutlineAndFill(p, QColor(100, 0, 15), QColor(205, 20, 45));
    p.drawEllipse(QPointF(28, 74), 20, 20);
    p.drawEllipse(QPointF(72, 70), 20, 20);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 170));
    p.drawEllipse(QPointF(21, 68), 5, 5);
    p.drawEllipse(QPointF(65, 64), 5, 5);
}

void grapes(QPainter &p)
{
    p.setPen(cosmeticPen(p, QColor(90, 60, 20), 1.5));
    p.drawLine(QPointF(50, 26), QPointF(52, 4));
    setOutlineAndFill(p, QColor(20, 90, 20), QColor(80, 170, 50));
    p.save();
    p.translate(70, 14);
    p.rotate(-15);
    p.drawEllipse(QRectF(-16, -8, 32, 16));
    p.restore();
    setOutlineAndFill(p, QColor(50, 15, 70), QColor(135, 60, 170));
    // Rows of three, two and one, radius 13 with centres 22 apart, so neighbours overlap.
    const QPointF berries[] = {{28, 38}, {50, 36}, {72, 38}, {38, 58}, {62, 58}, {50, 80}};
    for (const QPointF &centre : berries)
        p.drawEllipse(centre, 13, 13);
}

void wineGlass(QPainter &p)
{
    const QColor line(60, 60, 80);
    QPainterPath bowl;
    bowl.moveTo(22, 6);
    bowl.lineTo(78, 6);
    bowl.cubicTo(82, 40, 70, 58, 50, 58);
    bowl.cubicTo(30, 58, 18, 40, 22, 6);
    // The bowl is filled without outline first so the wine sits between the fill and the outline.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(230, 240, 250));
    p.drawPath(bowl);
    p.save();
    // Clipped to the bowl, the rectangle from y 26 down fills only the bowl's lower part; the
    // restore drops the clip before the outline is drawn over the edge.
    p.setClipPath(bowl);
    p.setBrush(QColor(160, 20, 55));
    p.drawRect(QRectF(0, 26, 100, 40));
    p.restore();
    p.setPen(cosmeticPen(p, line));
    p.setBrush(Qt::NoBrush);
    p.drawPath(bowl);
    setOutlineAndFill(p, line, QColor(230, 240, 250));
    p.drawRect(QRectF(46, 58, 8, 28));
    p.drawEllipse(QRectF(24, 84, 52, 12));
}

void chefHat(QPainter &p)
{
    QPainterPath top;
    top.addEllipse(QRectF(6, 16, 40, 40));
    top.addEllipse(QRectF(30, 4, 40, 40));
    top.addEllipse(QRectF(54, 16, 40, 40));
    top.addRect(QRectF(22, 36, 56, 40));
    QLinearGradient shade(QPointF(0, 4), QPointF(0, 76));
    shade.setColorAt(0, QColor(255, 255, 255));
    shade.setColorAt(1, QColor(222, 225, 232));
    p.setPen(cosmeticPen(p, QColor(90, 90, 100)));
    p.setBrush(shade);
    // Three puffs and the crown go through merged as one path with one gradient from y 4 to 76;
    // the band drawn next overlaps the crown's bottom from 74 to 76.
    p.drawPath(merged(top));
    setOutlineAndFill(p, QColor(90, 90, 100), QColor(225, 228, 235));
    p.drawRect(QRectF(22, 74, 56, 18));
}

void mushroom(QPainter &p)
{
    setOutlineAndFill(p, QColor(110, 85, 50), QColor(245, 230, 200));
    // Stem first so the cap covers its top.
    p.drawRoundedRect(QRectF(34, 50, 32, 44), 8, 8);
    setOutlineAndFill(p, QColor(110, 0, 10), QColor(215, 40, 40));
    QPainterPath cap;
    cap.moveTo(4, 58);
    cap.cubicTo(4, 4, 96, 4, 96, 58);
    cap.quadTo(50, 66, 4, 58);
    p.drawPath(cap);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255));
    p.drawEllipse(QPointF(30, 34), 7, 6);
    p.drawEllipse(QPointF(56, 22), 8, 6);
    p.drawEllipse(QPointF(74, 42), 6, 5);
}

void lemon(QPainter &p)
{
    // Laid along a line tilted 30 degrees, pointed ends at -50 and 50; drawEmblem's restore undoes
    // the transform.
    p.translate(50, 50);
    p.rotate(-30);
    setOutlineAndFill(p, QColor(150, 120, 0), QColor(255, 225, 40));
    QPainterPath body;
    body.moveTo(-50, 0);
    body.quadTo(-42, -5, -36, -8);
    body.cubicTo(-22, -40, 22, -40, 36, -8);
    body.quadTo(42, -5, 50, 0);
    body.quadTo(42, 5, 36, 8);
    body.cubicTo(22, 40, -22, 40, -36, 8);
    body.quadTo(-42, 5, -50, 0);
    p.drawPath(body);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 220));
    p.drawEllipse(QRectF(-20, -22, 18, 10));
}

void drumstick(QPainter &p)
{
    setOutlineAndFill(p, QColor(90, 80, 70), QColor(255, 255, 255));
    QPainterPath bone;
    // The knob is two circles at the lower-right corner; the 12-wide shaft, turned -45 degrees
    // about (56, 56), has its far end (0, 40) land near (84, 84), between them.
    bone.addEllipse(QPointF(80, 92), 9, 9);
    bone.addEllipse(QPointF(92, 80), 9, 9);
    QPainterPath shaft;
    shaft.addRect(QRectF(-6, 0, 12, 40));
    QTransform turn;
    turn.translate(56, 56);
    turn.rotate(-45);
    bone.addPath(turn.map(shaft));
    p.drawPath(merged(bone));
    setOutlineAndFill(p, QColor(100, 45, 10), QColor(195, 115, 50));
    p.save();
    p.translate(38, 38);
    // Turned 45 degrees about (38, 38), the meat's ends near -44 and 40 land near (7, 7) and (66,
    // 66), covering the shaft's start at (56, 56).
    p.rotate(45);
    QPainterPath meat;
    meat.moveTo(-44, 0);
    meat.cubicTo(-44, -34, 10, -30, 36, -8);
    meat.quadTo(42, 0, 36, 8);
    meat.cubicTo(10, 30, -44, 34, -44, 0);
    p.drawPath(meat);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(235, 170, 100));
    p.drawEllipse(QRectF(-30, -16, 22, 12));
    p.restore();
}

void iceCream(QPainter &p)
{
    const QColor line(140, 85, 30);
    setOutlineAndFill(p, line, QColor(230, 180, 105));
    // Cone and its crossing waffle lines, then the scoop over the cone's top, then a cherry.
    QPolygonF cone({QPointF(26, 46), QPointF(74, 46), QPointF(50, 98)});
    p.drawPolygon(cone);
    p.setPen(cosmeticPen(p, line));
    p.drawLine(QPointF(36, 52), QPointF(56, 80));
    p.drawLine(QPointF(64, 52), QPointF(44, 80));
    setOutlineAndFill(p, QColor(150, 40, 90), QColor(250, 150, 195));
    p.drawEllipse(QPointF(50, 34), 28, 26);
    setOutlineAndFill(p, QColor(100, 0, 15), QColor(210, 20, 40));
    p.drawEllipse(QPointF(52, 8), 7, 7);
}

void strawberry(QPainter &p)
{
    setOutlineAndFill(p, QColor(120, 0, 15), QColor(230, 35, 55));
    QPainterPath body;
    body.moveTo(50, 96);
    body.cubicTo(20, 84, 4, 46, 18, 30);
    body.cubicTo(30, 18, 70, 18, 82, 30);
    body.cubicTo(96, 46, 80, 84, 50, 96);
    p.drawPath(body);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 230, 120));
    const QPointF seeds[] = {{32, 44}, {50, 40}, {68, 44}, {40, 60}, {60, 60}, {50, 76}};
    for (const QPointF &seed : seeds)
        p.drawEllipse(seed, 3.5, 4.5);
    setOutlineAndFill(p, QColor(20, 90, 20), QColor(70, 170, 50));
    // The star shape over the body's top forms the green hull.
    p.drawPath(starPath(QPointF(50, 22), 24, 8, 5));
}

void pizza(QPainter &p)
{
    setOutlineAndFill(p, QColor(150, 90, 0), QColor(255, 205, 70));
    QPainterPath slice;
    slice.moveTo(50, 96);
    slice.lineTo(6, 18);
    slice.quadTo(50, 0, 94, 18);
    slice.closeSubpath();
    p.drawPath(slice);
    setOutlineAndFill(p, QColor(120, 60, 10), QColor(205, 135, 60));
    // A band between two arcs along the slice's wide end forms the crust.
    QPainterPath crust;
    crust.moveTo(6, 18);
    crust.quadTo(50, 0, 94, 18);
    crust.lineTo(88, 30);
    crust.quadTo(50, 14, 12, 30);
    crust.closeSubpath();
    p.drawPath(crust);
    setOutlineAndFill(p, QColor(110, 10, 10), QColor(200, 40, 35));
    p.drawEllipse(QPointF(36, 42), 9, 9);
    p.drawEllipse(QPointF(64, 46), 9, 9);
    p.drawEllipse(QPointF(50, 70), 8, 8);
}

using EmblemPainter = void (*)(QPainter &);

// In the order of the Emblem enumeration.
const EmblemPainter kPainters[kEmblemCount] = {
    pot, fish, cake, leaf, bread, cup, pepper, cheese,
    egg, cutlery, star, heart, carrot, apple, cherries, grapes,
    wineGlass, chefHat, mushroom, lemon, drumstick, iceCream, strawberry, pizza,
};

} // namespace

// Translating then scaling maps 100 units onto the box, so a 13 by 13 box gives a factor of 0.13;
// emblem must be below kEmblemCount, as it indexes kPainters directly.
void drawEmblem(QPainter &p, Emblem emblem, const QRectF &box)
{
    p.save();
    // Set inside the save, so the caller's antialiasing setting comes back with the restore.
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(box.topLeft());
    p.scale(box.width() / 100.0, box.height() / 100.0);
    kPainters[static_cast<int>(emblem)](p);
    p.restore();
}
