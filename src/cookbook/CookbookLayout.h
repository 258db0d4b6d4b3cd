// Lays a cookbook out on pages and paints it: a title page, the contents
// with page numbers, then the recipes (each chapter, when the cookbook has
// them, from a fresh page under its title), every page but the first with
// the page number and the cookbook's title at its foot.
#pragma once

#include "ContentsPages.h"
#include "Cookbook.h"
#include "CookbookOutline.h"

#include <QMarginsF>

#include <vector>

class CookbookSource;
class QPagedPaintDevice;

// What a PDF writer learns from the painting: the order the reader is to
// see the pages in, the contents' links and the outline; pages as painted.
struct CookbookPages {
    std::vector<int> order;
    std::vector<CookbookLink> links;
    std::vector<OutlineEntry> outline;
};

// Paints the cookbook on the device, whose page size and margins are already
// set. With `pages` each recipe is laid out once: the contents, whose length
// is known beforehand, are painted after the recipes, and `pages` tells the
// order the pages are to be put in. Without it (a printer, which cannot
// reorder) the contents follow the title page and the recipes are laid out
// once more beforehand to learn their pages; progress then counts both
// rounds.
CookbookResult paint_cookbook(QPagedPaintDevice& device, const CookbookSource& source, const CookbookInfo& info,
                              const CookbookProgress& progress, CookbookPages* pages, QString& error);

extern const char* const empty_cookbook_message;

// The margins of a cookbook page, in millimetres.
inline QMarginsF cookbook_margins()
{
    return QMarginsF(18, 15, 18, 12);
}
