/*
 * Paints each menu icon and search-word glyph with QPainter into a transparent 16 by 16 image,
 * from tables that pair an output name with its painting function. The painters share the badge,
 * book, plus and round-line shapes defined here, and outline and fill helpers from
 * paint_helpers.h. paintAll walks a table in its order, opens an antialiased painter per image,
 * runs the entry's painter and stores the image under the entry's name; drawActionIcons and
 * drawGlyphs only choose the table.
 */
#include "action_icons.h"

#include "paint_helpers.h"

#include <QPainter>
#include <QPainterPathStroker>
#include <QRadialGradient>

// All icons are drawn straight in pixel units of a 16 by 16 image; one-pixel
// lines sit on half-pixel positions so they stay sharp.
namespace {

constexpr int kIconSize = 16;
const QColor kInk(40, 40, 50);

// A round badge with a soft highlight, the base of several icons.
void badge(QPainter &p, const QColor &colour)
{
    // The gradient centre sits up and left of the badge's centre at (8, 8), so the lighter colour
    // lands on the upper left; radius 7 makes the badge span 1 to 15 on both axes.
    QRadialGradient shine(QPointF(6, 5), 9);
    shine.setColorAt(0, colour.lighter(150));
    shine.setColorAt(1, colour);
    p.setPen(cosmeticPen(p, colour.darker(180)));
    p.setBrush(shine);
    p.drawEllipse(QPointF(8, 8), 7, 7);
}

// A plus centred on (8, 8) from two bars reaching `reach` from the centre and `half` to each side;
// with 4.5 and 1.2 the bars run 3.5 to 12.5 and are 2.4 thick, exactly the bar remove draws alone.
QPainterPath plusShape(qreal reach, qreal half)
{
    QPainterPath plus;
    plus.addRect(QRectF(8 - reach, 8 - half, 2 * reach, 2 * half));
    plus.addRect(QRectF(8 - half, 8 - reach, 2 * half, 2 * reach));
    return merged(plus);
}

// Turns a straight stroke into a filled outline `width` wide with round ends, so it can take an
// outline pen and fill like any shape or be united with other paths.
QPainterPath roundLine(const QPointF &from, const QPointF &to, qreal width)
{
    QPainterPath line;
    line.moveTo(from);
    line.lineTo(to);
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    return stroker.createStroke(line);
}

// Pages are the box moved one unit right and down, the cover is the box shrunk one unit at the
// right and two at the bottom, so pages show below and right of it; with import's box (5.5, 1.5,
// 9, 13) the cover ends at 13.5 by 12.5 and the pages at 14.5 by 14.5.
void drawBook(QPainter &p, const QRectF &box, const QColor &cover)
{
    setOutlineAndFill(p, cover.darker(200), QColor(252, 248, 236));
    p.drawRect(box.adjusted(1, 1, 0, 0));
    setOutlineAndFill(p, cover.darker(200), cover);
    p.drawRect(box.adjusted(0, 0, -1, -2));
    p.setPen(Qt::NoPen);
    p.setBrush(cover.darker(140));
    // Stopping 2.5 short of the box height puts the spine strip's lower end on the cover's lower
    // edge.
    p.drawRect(QRectF(box.left() + 0.5, box.top() + 0.5, 1.5, box.height() - 2.5));
}

void import(QPainter &p)
{
    drawBook(p, QRectF(5.5, 1.5, 9, 13), QColor(40, 90, 200));
    // An arrow pointing right, shaft from y 6.5 to 10.5 and tip at (9.5, 8.5), drawn after the
    // book so it overlaps the cover's left edge.
    QPainterPath arrow;
    arrow.moveTo(0.5, 6.5);
    arrow.lineTo(4.5, 6.5);
    arrow.lineTo(4.5, 3.5);
    arrow.lineTo(9.5, 8.5);
    arrow.lineTo(4.5, 13.5);
    arrow.lineTo(4.5, 10.5);
    arrow.lineTo(0.5, 10.5);
    arrow.closeSubpath();
    setOutlineAndFill(p, QColor(20, 90, 20), QColor(60, 180, 60));
    p.drawPath(arrow);
}

void about(QPainter &p)
{
    badge(p, QColor(40, 100, 210));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(8, 4.6), 1.3, 1.3);
    p.drawRoundedRect(QRectF(6.9, 6.6, 2.2, 6.2), 0.6, 0.6);
}

void help(QPainter &p)
{
    badge(p, QColor(30, 150, 90));
    // Two curves form the hook; the round-capped 1.9-wide pen gives it its thickness, and the dot
    // below is a separate filled circle.
    QPainterPath mark;
    mark.moveTo(5.6, 6.2);
    mark.cubicTo(5.6, 3.4, 10.4, 3.4, 10.4, 6.2);
    mark.cubicTo(10.4, 8.0, 8.0, 8.0, 8.0, 10.0);
    p.setPen(QPen(Qt::white, 1.9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(mark);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(8, 12.7), 1.2, 1.2);
}

void web(QPainter &p)
{
    badge(p, QColor(50, 130, 220));
    p.setPen(cosmeticPen(p, QColor(255, 255, 255, 200)));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(8, 8), 3, 7);
    p.drawLine(QPointF(8, 1), QPointF(8, 15));
    p.drawLine(QPointF(1, 8), QPointF(15, 8));
    p.drawLine(QPointF(2.5, 4.5), QPointF(13.5, 4.5));
    p.drawLine(QPointF(2.5, 11.5), QPointF(13.5, 11.5));
}

void search(QPainter &p)
{
    // The handle goes first so the partly transparent lens drawn next covers its inner end.
    p.setPen(QPen(QColor(90, 55, 25), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(10.5, 10.5), QPointF(14, 14));
    p.setPen(QPen(kInk, 1.6));
    p.setBrush(QColor(190, 225, 255, 210));
    p.drawEllipse(QPointF(6.5, 6.5), 4.7, 4.7);
    p.setPen(cosmeticPen(p, Qt::white));
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock, so this
    // highlight runs from 100 to 170 degrees, the upper left of a circle of radius 3 inside the
    // lens.
    p.drawArc(QRectF(3.5, 3.5, 6, 6), 100 * 16, 70 * 16);
}

// Two books behind the magnifying glass: a search of the whole library.
void findInLibrary(QPainter &p)
{
    // Two book spines first, then glass and handle on top, the lens at radius 3.4 rather than
    // search's 4.7 so the books stay visible.
    setOutlineAndFill(p, QColor(90, 20, 20), QColor(190, 50, 40));
    p.drawRect(QRectF(1.5, 1.5, 4, 12));
    setOutlineAndFill(p, QColor(20, 50, 90), QColor(50, 110, 190));
    p.drawRect(QRectF(5.5, 2.5, 4, 11));
    p.setPen(QPen(QColor(90, 55, 25), 2.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(12, 12), QPointF(14.5, 14.5));
    p.setPen(QPen(kInk, 1.4));
    p.setBrush(QColor(190, 225, 255, 220));
    p.drawEllipse(QPointF(9.5, 9.5), 3.4, 3.4);
}

void print(QPainter &p)
{
    // Paper feeding in at the top, drawn first so the printer body covers its lower part.
    setOutlineAndFill(p, kInk, Qt::white);
    p.drawRect(QRectF(4.5, 1.5, 7, 5));
    QLinearGradient metal(QPointF(0, 6), QPointF(0, 12));
    metal.setColorAt(0, QColor(200, 205, 215));
    metal.setColorAt(1, QColor(120, 125, 140));
    p.setPen(cosmeticPen(p, kInk));
    p.setBrush(metal);
    p.drawRoundedRect(QRectF(1.5, 5.5, 13, 6), 1.5, 1.5);
    setOutlineAndFill(p, kInk, Qt::white);
    p.drawRect(QRectF(4.5, 9.5, 7, 5));
    p.setPen(cosmeticPen(p, QColor(120, 120, 130)));
    p.drawLine(QPointF(6, 11.5), QPointF(10, 11.5));
    p.drawLine(QPointF(6, 13), QPointF(9, 13));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 200, 40));
    p.drawEllipse(QPointF(12.5, 7.5), 1, 1);
}

// A recipe page written as HTML: a sheet with a tag on it.
void html(QPainter &p)
{
    QPainterPath sheet;
    // The outline skips the top-right corner, cutting from (10.5, 0.5) to (13.5, 3.5); the grey
    // triangle drawn next fills that corner as the folded flap.
    sheet.moveTo(2.5, 0.5);
    sheet.lineTo(10.5, 0.5);
    sheet.lineTo(13.5, 3.5);
    sheet.lineTo(13.5, 15.5);
    sheet.lineTo(2.5, 15.5);
    sheet.closeSubpath();
    setOutlineAndFill(p, kInk, Qt::white);
    p.drawPath(sheet);
    p.setBrush(QColor(210, 210, 220));
    p.drawPolygon(QPolygonF({QPointF(10.5, 0.5), QPointF(10.5, 3.5), QPointF(13.5, 3.5)}));
    p.setPen(QPen(QColor(230, 110, 0), 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({QPointF(6, 4.5), QPointF(4, 7), QPointF(6, 9.5)}));
    p.drawPolyline(QPolygonF({QPointF(10, 4.5), QPointF(12, 7), QPointF(10, 9.5)}));
    p.drawLine(QPointF(8.8, 4.3), QPointF(7.2, 9.7));
    p.setPen(cosmeticPen(p, QColor(120, 120, 140)));
    p.drawLine(QPointF(4.5, 12), QPointF(11.5, 12));
    p.drawLine(QPointF(4.5, 13.8), QPointF(9.5, 13.8));
}

void add(QPainter &p)
{
    badge(p, QColor(40, 160, 50));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(plusShape(4.5, 1.2));
}

void remove(QPainter &p)
{
    badge(p, QColor(210, 40, 40));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(3.5, 6.8, 9, 2.4));
}

void broom(QPainter &p)
{
    // Handle first, then the bristles over its lower end, and last the red binding across the
    // joint between them.
    setOutlineAndFill(p, QColor(90, 50, 15), QColor(170, 110, 50));
    p.drawPath(roundLine(QPointF(14.5, 1.5), QPointF(8, 8), 2));
    QPainterPath bristles;
    bristles.moveTo(6.5, 6.5);
    bristles.lineTo(9.5, 9.5);
    bristles.quadTo(8, 14, 3.5, 15.5);
    bristles.lineTo(0.5, 12.5);
    bristles.quadTo(2, 8, 6.5, 6.5);
    setOutlineAndFill(p, QColor(140, 100, 10), QColor(240, 200, 70));
    p.drawPath(bristles);
    p.setPen(cosmeticPen(p, QColor(180, 130, 20)));
    p.drawLine(QPointF(6, 9), QPointF(3, 12.5));
    p.drawLine(QPointF(7.8, 10.2), QPointF(5, 14));
    setOutlineAndFill(p, QColor(60, 30, 10), QColor(200, 50, 40));
    p.drawPolygon(QPolygonF({QPointF(5.5, 6.5), QPointF(7.5, 4.8), QPointF(11.2, 8.5), QPointF(9.5, 10.5)}));
}

void all(QPainter &p)
{
    setOutlineAndFill(p, kInk, Qt::white);
    p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 1, 1);
    // Each row is a small square centred on the row's y and a line to its right; the pen changes
    // inside the loop because the square has no outline and the line needs one.
    for (qreal y : {4.5, 8.0, 11.5}) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 100, 210));
        p.drawRect(QRectF(3.5, y - 1, 2, 2));
        p.setPen(cosmeticPen(p, kInk));
        p.drawLine(QPointF(7, y), QPointF(12.5, y));
    }
}

void favorite(QPainter &p)
{
    setOutlineAndFill(p, QColor(120, 0, 20), QColor(225, 30, 55));
    p.drawPath(heartPath(QRectF(0.5, 1.5, 15, 13.5)));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 150));
    p.drawEllipse(QPointF(4.5, 5), 1.6, 1.2);
}

// A queasy face: rejected recipes.
void yuk(QPainter &p)
{
    badge(p, QColor(150, 195, 50));
    // Crossed eyes centred at x 5.5 and 10.5, then a zigzag mouth.
    p.setPen(QPen(QColor(30, 70, 20), 1.2, Qt::SolidLine, Qt::RoundCap));
    for (qreal x : {5.5, 10.5}) {
        p.drawLine(QPointF(x - 1.3, 4.5), QPointF(x + 1.3, 7.1));
        p.drawLine(QPointF(x - 1.3, 7.1), QPointF(x + 1.3, 4.5));
    }
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({QPointF(4, 11.5), QPointF(5.5, 10), QPointF(7, 11.5),
                              QPointF(8.5, 10), QPointF(10, 11.5), QPointF(11.5, 10)}));
}

void best(QPainter &p)
{
    setOutlineAndFill(p, QColor(160, 100, 0), QColor(255, 200, 20));
    p.drawPath(starPath(QPointF(8, 8.6), 7.6, 3.2));
}

void sort(QPainter &p)
{
    p.setPen(cosmeticPen(p, QColor(20, 50, 120)));
    p.setBrush(QColor(60, 120, 220));
    p.drawRect(QRectF(1.5, 2.5, 4, 2));
    p.drawRect(QRectF(1.5, 6.5, 6, 2));
    p.drawRect(QRectF(1.5, 10.5, 8, 2));
    setOutlineAndFill(p, QColor(20, 90, 20), QColor(60, 180, 60));
    QPainterPath arrow;
    arrow.moveTo(12, 1.5);
    arrow.lineTo(14, 1.5);
    arrow.lineTo(14, 9.5);
    arrow.lineTo(15.5, 9.5);
    arrow.lineTo(13, 14.5);
    arrow.lineTo(10.5, 9.5);
    arrow.lineTo(12, 9.5);
    arrow.closeSubpath();
    p.drawPath(arrow);
}

// A browser window with a letter: print or mail a page from the browser.
void browser(QPainter &p)
{
    // A window with a blue title strip and two text lines, then an envelope over its lower right
    // whose flap is the V drawn last.
    setOutlineAndFill(p, kInk, Qt::white);
    p.drawRect(QRectF(0.5, 1.5, 14, 12));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 100, 210));
    p.drawRect(QRectF(1, 2, 13, 2.5));
    p.setPen(cosmeticPen(p, QColor(150, 150, 165)));
    p.drawLine(QPointF(2.5, 6.5), QPointF(7.5, 6.5));
    p.drawLine(QPointF(2.5, 8.5), QPointF(5.5, 8.5));
    setOutlineAndFill(p, QColor(120, 80, 0), QColor(255, 235, 160));
    p.drawRect(QRectF(6.5, 8.5, 9, 6.5));
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({QPointF(6.5, 8.5), QPointF(11, 12), QPointF(15.5, 8.5)}));
}

void developer(QPainter &p)
{
    // The head is a circle at (11, 5) of radius 4.5; the jaw, a wedge from its centre out past its
    // right edge at 15.5 plus a small circle, is cut away to open the mouth, and a round-ended
    // handle is added toward the lower left.
    QPainterPath head;
    head.addEllipse(QPointF(11, 5), 4.5, 4.5);
    QPainterPath jaw;
    jaw.moveTo(11, 5);
    jaw.lineTo(13, 0);
    jaw.lineTo(17, 2.5);
    jaw.lineTo(17, 5);
    jaw.closeSubpath();
    jaw.addEllipse(QPointF(11.5, 4.5), 1.8, 1.8);
    QPainterPath wrench = head.subtracted(jaw).united(roundLine(QPointF(9, 7), QPointF(2.5, 13.5), 3.4));
    setOutlineAndFill(p, QColor(50, 55, 70), QColor(160, 170, 185));
    p.drawPath(merged(wrench));
}

void glyphPlus(QPainter &p)
{
    // plusShape(5.5, 1.5) gives arms from 2.5 to 13.5 and 3 thick, the same size as glyphMinus's
    // bar.
    setOutlineAndFill(p, QColor(20, 90, 20), QColor(50, 170, 50));
    p.drawPath(plusShape(5.5, 1.5));
}

void glyphMinus(QPainter &p)
{
    setOutlineAndFill(p, QColor(120, 15, 15), QColor(220, 45, 45));
    p.drawRect(QRectF(2.5, 6.5, 11, 3));
}

using IconPainter = void (*)(QPainter &);

struct IconRecipe {
    const char *path;
    IconPainter paint;
};

const IconRecipe kActionIcons[] = {
    {"actions/import.png", import},   {"actions/about.png", about},
    {"actions/web.png", web},         {"actions/search.png", search},
    {"actions/print.png", print},     {"actions/html.png", html},
    {"actions/add.png", add},         {"actions/remove.png", remove},
    {"actions/empty.png", broom},     {"actions/all.png", all},
    {"actions/favorite.png", favorite}, {"actions/yuk.png", yuk},
    {"actions/best.png", best},       {"actions/sort.png", sort},
    {"actions/browser.png", browser}, {"actions/help.png", help},
    {"actions/developer.png", developer}, {"actions/find-library.png", findInLibrary},
};

// The empty glyph reuses broom, so the empty action's drawing appears under two names.
const IconRecipe kGlyphs[] = {
    {"glyphs/add.png", glyphPlus},
    {"glyphs/remove.png", glyphMinus},
    {"glyphs/empty.png", broom},
};

// N is the table's length, so both tables share one loop; the scale goes only to transparentImage,
// and the painters keep their 16-unit coordinates.
template <size_t N>
PictureList paintAll(const IconRecipe (&recipes)[N], int scale)
{
    PictureList pictures;
    for (const IconRecipe &recipe : recipes) {
        QImage image = transparentImage(kIconSize, kIconSize, scale);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        recipe.paint(p);
        // Painting must be finished before the image is copied into the list.
        p.end();
        pictures.push_back({QString::fromLatin1(recipe.path), image});
    }
    return pictures;
}

} // namespace

PictureList drawActionIcons(int scale)
{
    return paintAll(kActionIcons, scale);
}

PictureList drawGlyphs(int scale)
{
    return paintAll(kGlyphs, scale);
}
