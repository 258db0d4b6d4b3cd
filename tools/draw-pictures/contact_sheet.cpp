/*
 * Draws every picture onto one wide sheet in four captioned sections: book icons at triple and
 * actual size, actions and glyphs, the top-level pictures, and the two backgrounds tiled with
 * sample text. SheetLayout places pictures left to right in rows and wraps when one would pass the
 * right margin; the sheet is then cropped to the height the layout used.
 */
#include "contact_sheet.h"

#include <QFont>
#include <QPainter>

namespace {

constexpr int kWidth = 1240;
constexpr int kMargin = 12;
constexpr int kGap = 6;

class SheetLayout
{
public:
    explicit SheetLayout(QPainter &p) : m_p(p) {}

    // Places a picture at the next free spot, on a backdrop of the given colour.
    void place(const QImage &image, int scale, const QColor &backdrop)
    {
        // At 3x a 32-unit book icon takes 96 plus a gap of 6, so from x 12 the eleventh ends at
        // 1128 and the twelfth would end at 1230, past 1228, and wraps: 24 icons fill rows of 11,
        // 11 and 2.
        const QSize size = image.size() * scale;
        if (m_x + size.width() > kWidth - kMargin)
            newRow();
        const QRect target(QPoint(m_x, m_y), size);
        m_p.fillRect(target.adjusted(-2, -2, 2, 2), backdrop);
        m_p.drawImage(target, image.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation));
        m_x += size.width() + kGap;
        m_rowHeight = qMax(m_rowHeight, size.height());
    }

    void caption(const QString &text)
    {
        newRow();
        m_p.setPen(Qt::black);
        m_p.drawText(QPoint(m_x, m_y + 12), text);
        m_y += 18;
    }

    void newRow()
    {
        // An empty row adds no height, so a caption right after newRow leaves no blank row; the
        // extra 4 keeps the 2-pixel backdrop borders of stacked rows apart.
        if (m_rowHeight > 0)
            m_y += m_rowHeight + kGap + 4;
        m_x = kMargin;
        m_rowHeight = 0;
    }

    // After a final newRow this is the top of a new, empty row, just below everything placed.
    QPoint lastRowTop() const { return QPoint(m_x, m_y); }

private:
    QPainter &m_p;
    int m_x = kMargin;
    int m_y = kMargin;
    int m_rowHeight = 0;
};

QImage tiled(const QImage &tile, const QString &sample, const QColor &ink)
{
    QImage image(tile.width() * 2, tile.height() * 2, QImage::Format_RGB32);
    QPainter p(&image);
    p.fillRect(image.rect(), QBrush(tile));
    QFont font("Sans Serif");
    font.setPixelSize(11);
    font.setBold(true);
    p.setFont(font);
    p.setPen(ink);
    // Six copies of the sample, stepping down 60 pixels and across in a cycle of three x offsets:
    // 20, 60 and 100.
    for (int row = 0; row < 6; ++row)
        p.drawText(QPoint(20 + 40 * (row % 3), 40 + 60 * row), sample);
    return image;
}

} // namespace

QImage drawContactSheet(const PictureList &pictures)
{
    QImage sheet(kWidth, 1500, QImage::Format_RGB32);
    sheet.fill(QColor(236, 233, 216));
    QPainter p(&sheet);
    SheetLayout layout(p);
    const QColor aqua(0, 255, 255);

    QImage wooden;
    QImage marble;
    layout.caption("Book icons on the library list (3x, then actual size on aqua and white)");
    for (const NamedPicture &picture : pictures)
        if (picture.path.startsWith("books/"))
            layout.place(picture.image, 3, aqua);
    layout.newRow();
    for (const QColor &backdrop : {aqua, QColor(Qt::white)})
        for (const NamedPicture &picture : pictures)
            if (picture.path.startsWith("books/"))
                layout.place(picture.image, 1, backdrop);

    layout.caption("Actions and glyphs (3x on menu grey, then actual size)");
    for (int scale : {3, 1})
        for (const NamedPicture &picture : pictures)
            if (picture.path.startsWith("actions/") || picture.path.startsWith("glyphs/"))
                layout.place(picture.image, scale, QColor(240, 240, 240));

    layout.caption("Program, About and favourite pictures");
    for (const NamedPicture &picture : pictures) {
        if (picture.path == "backgrounds/wooden.png")
            wooden = picture.image;
        else if (picture.path == "backgrounds/marble.png")
            marble = picture.image;
        else if (!picture.path.contains('/'))
            layout.place(picture.image, picture.image.width() < 64 ? 3 : 1, QColor(255, 255, 255));
    }
    for (const NamedPicture &picture : pictures)
        if (!picture.path.contains('/'))
            layout.place(picture.image, 1, QColor(128, 128, 128));

    layout.caption("Backgrounds tiled 2 by 2 with the scheme's panel text");
    layout.place(tiled(wooden, "Books  Recipe  View", QColor(255, 255, 0)), 1, Qt::black);
    layout.place(tiled(marble, "Books  Recipe  View", QColor(0, 128, 0)), 1, Qt::black);
    layout.newRow();
    p.end();
    return sheet.copy(0, 0, kWidth, layout.lastRowTop().y() + kMargin);
}
