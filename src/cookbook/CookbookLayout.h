// Lays a cookbook out on pages and paints it: a title page, the contents
// with page numbers, then the recipes, every page but the first with the
// page number and the cookbook's title at its foot.
#pragma once

#include "Cookbook.h"

#include <QMarginsF>
#include <QRectF>

#include <vector>

class CookbookSource;
class QPagedPaintDevice;

// A contents entry's place and where it leads. Pages count from 0; places are
// in the painter's coordinates on the device (the page's printable area).
struct CookbookLink {
    int page;
    QRectF area;
    int target_page;
    qreal target_top;
};

// Paints the cookbook on the device, whose page size and margins are already
// set. Each recipe is laid out on its own, twice: once to learn the pages the
// contents must name, once to paint. A recipe that fits on a page is never
// split; a longer one starts on a fresh page and breaks between lines.
// Progress counts both rounds. links, when given, receives every contents
// entry's link.
CookbookResult paint_cookbook(QPagedPaintDevice& device, const CookbookSource& source, const CookbookInfo& info,
                              const CookbookProgress& progress, std::vector<CookbookLink>* links, QString& error);

extern const char* const empty_cookbook_message;

// The margins of a cookbook page, in millimetres.
inline QMarginsF cookbook_margins()
{
    return QMarginsF(18, 15, 18, 12);
}
