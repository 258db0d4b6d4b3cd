// The contents of a cookbook: a row for each recipe with its page number,
// under its chapter's title when the cookbook has chapters, on as many pages
// as they need. How many that is is known before any recipe is set.
#pragma once

#include "CookbookSource.h"
#include "RecipeFlow.h"

#include <QFont>
#include <QRectF>

#include <vector>

class PageGeometry;
class PageSequence;

// A contents row's place and where it leads. Pages count in the order
// painted; places are in the painter's coordinates.
struct CookbookLink {
    int page;
    QRectF area;
    int target_page;
    qreal target_top;
};

class ContentsPages {
public:
    ContentsPages(const PageGeometry& geometry, const CookbookSource& source);

    int page_count() const { return page_count_; }

    // Paints the contents on the pages, the first of them already started,
    // the rows leading to where the recipes and chapters were set; a place
    // on the page painted as p shows the number p + number_offset. links
    // receives every row's link. False when a page could not be started.
    bool paint(PageSequence& pages, const std::vector<FlowPlace>& recipes, const std::vector<FlowPlace>& chapters,
               int number_offset, std::vector<CookbookLink>& links) const;

private:
    struct Row {
        bool chapter;
        std::size_t index;  // of the recipe or the chapter
        int page;           // of the contents, 0 first
        qreal top;
    };

    void paint_row(QPainter& painter, const Row& row, const QRectF& area, int number) const;

    const PageGeometry& geometry_;
    const CookbookSource& source_;
    std::vector<CookbookChapter> chapters_;
    QFont entry_font_;
    QFont chapter_font_;
    QFont heading_font_;
    qreal entry_height_;
    qreal chapter_height_;
    qreal heading_height_;
    std::vector<Row> rows_;
    int page_count_ = 0;
};
