/*
 * Each page change paints the footer of the page just finished, then advances both the page index
 * and the shown number; only with a painter is a device page started.
 */
#include "PageSequence.h"

#include "PageGeometry.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>

PageSequence::PageSequence(QPagedPaintDevice& device, const PageGeometry& geometry, const QString& title,
                           QPainter* painter)
    : device_(device)
    , geometry_(geometry)
    , title_(title)
    , painter_(painter)
{
}

bool PageSequence::next_page()
{
    paint_footer();
    ++page_;
    ++number_;
    // Without a painter no device page is asked for, so counting never fails.
    return !painter_ || device_.newPage();
}

void PageSequence::finish() const
{
    paint_footer();
}

void PageSequence::paint_footer() const
{
    // Number 1 stands for the title page, so any page whose number is set to 1 or less gets no
    // footer.
    if (!painter_ || number_ <= 1)
        return;
    const QRectF& page = geometry_.page();
    const QFontMetricsF metrics(geometry_.footer_font(), &geometry_.device());
    const QRectF foot(page.left(), page.bottom() - metrics.lineSpacing(), page.width(), metrics.lineSpacing());
    const QString number = QString::number(number_);
    painter_->setFont(geometry_.footer_font());
    painter_->drawText(foot, Qt::AlignRight | Qt::AlignVCenter, number);
    // The title gets what is left after the number and a 24 pt gap, cut off at its end.
    const qreal title_width = foot.width() - metrics.horizontalAdvance(number) - geometry_.points(24);
    painter_->drawText(foot, Qt::AlignLeft | Qt::AlignVCenter, metrics.elidedText(title_, Qt::ElideRight, title_width));
}
