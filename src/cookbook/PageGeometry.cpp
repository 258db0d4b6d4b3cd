/*
 * Takes the device's measures once: its vertical dpi for points(), the whole page, and a body that
 * leaves two footer line spacings free.
 */
#include "PageGeometry.h"

#include "PrintStyle.h"

#include <QFontMetricsF>
#include <QPaintDevice>

PageGeometry::PageGeometry(const QPaintDevice& device)
    : device_(device)
    , dpi_(device.logicalDpiY())
    , footer_font_(cookbook_font(8))
{
    const qreal footer_height = 2 * QFontMetricsF(footer_font_, &device).lineSpacing();
    page_ = QRectF(0, 0, device.width(), device.height());
    body_ = QRectF(0, 0, device.width(), device.height() - footer_height);
}
