// The pages of a cookbook as they are painted, one after another, each but
// the title page ended with a footer: the cookbook's title and the page's
// number. Without a painter it only counts them.
#pragma once

#include <QString>

class PageGeometry;
class QPagedPaintDevice;
class QPainter;

class PageSequence {
public:
    PageSequence(QPagedPaintDevice& device, const PageGeometry& geometry, const QString& title, QPainter* painter);

    // The page being painted, 0 first, in the order painted.
    int page() const { return page_; }
    QPainter* painter() const { return painter_; }
    const PageGeometry& geometry() const { return geometry_; }

    // The number the footer of the page being painted shows; the pages after
    // it count on from there. The title page (number 1) shows none.
    void set_number(int number) { number_ = number; }

    // Ends the page with its footer and starts the next one. False when the
    // device could not start it.
    bool next_page();
    // Ends the last page with its footer.
    void finish() const;

private:
    void paint_footer() const;

    QPagedPaintDevice& device_;
    const PageGeometry& geometry_;
    const QString& title_;
    QPainter* painter_;
    int page_ = 0;
    int number_ = 1;
};
