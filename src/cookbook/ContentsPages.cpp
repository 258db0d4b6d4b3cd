/*
 * Lays out the contents rows in the constructor, before any recipe is set, so page_count is known
 * up front. paint later draws those rows at their fixed places. It takes each row's page number
 * and link target from the FlowPlace vectors the recipe setting produced.
 */
#include "ContentsPages.h"

#include "Cookbook.h"
#include "CookbookSource.h"
#include "PageGeometry.h"
#include "PageSequence.h"
#include "PrintStyle.h"

#include <QFontMetricsF>
#include <QPainter>

namespace {

QFont bold(QFont font)
{
    font.setBold(true);
    return font;
}

}  // namespace

ContentsPages::ContentsPages(const PageGeometry& geometry, const CookbookSource& source)
    : geometry_(geometry)
    , source_(source)
    , chapters_(source.chapters())
    , entry_font_(cookbook_font(11))
    , chapter_font_(bold(cookbook_font(13)))
    , heading_font_(bold(cookbook_font(18)))
{
    const QPaintDevice* device = &geometry.device();
    // Row heights are multiples of the line spacing, measured on the device itself so they match
    // what paint draws.
    entry_height_ = 1.3 * QFontMetricsF(entry_font_, device).lineSpacing();
    chapter_height_ = 2.2 * QFontMetricsF(chapter_font_, device).lineSpacing();
    heading_height_ = 2 * QFontMetricsF(heading_font_, device).lineSpacing();

    // Rows as they fall on the pages; a chapter's title stays with its first
    // recipe.
    const qreal room = geometry.body().height();
    // The first contents page starts below the heading; every later page starts at its top (y =
    // 0).
    std::size_t chapter = 0;
    int page = 0;
    qreal y = heading_height_;
    const auto place = [&](bool is_chapter, std::size_t index, qreal height, qreal keep) {
        // keep reserves room for the row that must follow: a chapter row passes an entry's height
        // so it moves with its first recipe. A row already at a page's top is never moved on, so
        // an oversized row cannot break pages forever. Example: with room 700, y 690 and a 20-high
        // entry, the entry starts page 1 at 0.
        if (y > 0 && y + height + keep > room) {
            ++page;
            y = 0;
        }
        rows_.push_back({is_chapter, index, page, y});
        y += height;
    };
    for (std::size_t recipe = 0; recipe < source.count(); ++recipe) {
        // A loop, because several chapters can share the same first recipe; each gets its own row.
        while (chapter < chapters_.size() && chapters_[chapter].first == recipe) {
            place(true, chapter, chapter_height_, entry_height_);
            ++chapter;
        }
        place(false, recipe, entry_height_, 0);
    }
    // With no rows the heading still fills one page.
    page_count_ = rows_.empty() ? 1 : rows_.back().page + 1;
}

void ContentsPages::paint_row(QPainter& painter, const Row& row, const QRectF& area, int page_number) const
{
    const QFont& font = row.chapter ? chapter_font_ : entry_font_;
    const QString title = row.chapter ? chapter_title(chapters_[row.index]) : recipe_title(source_, row.index);
    const QFontMetricsF metrics(font, &geometry_.device());
    const QString number = QString::number(page_number);
    const qreal number_width = metrics.horizontalAdvance(number);
    const qreal space = geometry_.points(12);
    // The title is cut short to leave room for the number and two spaces.
    const QString shown = metrics.elidedText(title, Qt::ElideRight, area.width() - number_width - 2 * space);
    // Chapter rows are 2.2 lines tall, so bottom alignment puts the space above the title, away
    // from its recipes.
    const Qt::Alignment align = row.chapter ? Qt::AlignBottom : Qt::AlignVCenter;
    painter.setFont(font);
    painter.drawText(area, Qt::AlignLeft | align, shown);
    painter.drawText(area, Qt::AlignRight | align, number);
    if (row.chapter)
        return;
    // Dot leaders from the title to the number.
    const qreal title_width = metrics.horizontalAdvance(shown);
    const qreal dot_width = metrics.horizontalAdvance(QStringLiteral(" ."));
    // As many " ." pairs as fit in the gap between the title and the number, less two spaces. They
    // are drawn right-aligned, ending one space before the number.
    const int dots = static_cast<int>((area.width() - title_width - number_width - 2 * space) / dot_width);
    if (dots > 0)
        painter.drawText(area.adjusted(0, 0, -number_width - space, 0), Qt::AlignRight | align,
                         QStringLiteral(" .").repeated(dots));
}

bool ContentsPages::paint(PageSequence& pages, const std::vector<FlowPlace>& recipes,
                          const std::vector<FlowPlace>& chapters, int number_offset,
                          std::vector<CookbookLink>& links) const
{
    QPainter& painter = *pages.painter();
    const QRectF& body = geometry_.body();
    painter.setFont(heading_font_);
    painter.drawText(QRectF(body.left(), body.top(), body.width(), heading_height_), Qt::AlignLeft | Qt::AlignTop,
                     QStringLiteral("Contents"));
    // Counts contents pages already started. The first is started by the caller, so a page is only
    // begun when a row's page lies ahead.
    int page = 0;
    for (const Row& row : rows_) {
        for (; page < row.page; ++page)
            if (!pages.next_page())
                return false;
        const FlowPlace& target = row.chapter ? chapters[row.index] : recipes[row.index];
        const QRectF area(body.left(), body.top() + row.top, body.width(), row.chapter ? chapter_height_ : entry_height_);
        paint_row(painter, row, area, target.page + number_offset);
        // The link keeps the painted page and the row's area, and the target's unshifted page, so
        // it points at a painted page, not a printed number.
        links.push_back({pages.page(), area, target.page, target.top});
    }
    return true;
}
