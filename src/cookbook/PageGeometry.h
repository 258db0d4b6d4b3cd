// Sizes on a cookbook page, in the units of the device it is painted on.
#pragma once

#include <QFont>
#include <QRectF>

class QPaintDevice;

class PageGeometry {
public:
    explicit PageGeometry(const QPaintDevice& device);

    const QPaintDevice& device() const { return device_; }
    qreal points(qreal pt) const { return pt * dpi_ / 72; }
    // The printable area, and the part of it above the footer.
    const QRectF& page() const { return page_; }
    const QRectF& body() const { return body_; }
    const QFont& footer_font() const { return footer_font_; }

private:
    const QPaintDevice& device_;
    qreal dpi_;
    QFont footer_font_;
    QRectF page_;
    QRectF body_;
};
