#include "CookbookLayout.h"

#include "CookbookSource.h"
#include "RecipeDocument.h"
#include "RecordText.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextBlock>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

const char* const empty_cookbook_message = "There are no recipes to put in the cookbook.";

namespace {

QFont bold(QFont font)
{
    font.setBold(true);
    return font;
}

// Sizes on the page, in device units.
class Geometry {
public:
    explicit Geometry(QPagedPaintDevice& device)
        : device_(device)
        , dpi_(device.logicalDpiY())
        , footer_font_(cookbook_font(8))
        , entry_font_(cookbook_font(11))
        , heading_font_(bold(cookbook_font(18)))
    {
        const qreal footer_height = 2 * QFontMetricsF(footer_font_, &device).lineSpacing();
        page_ = QRectF(0, 0, device.width(), device.height());
        body_ = QRectF(0, 0, device.width(), device.height() - footer_height);
        entry_height_ = 1.3 * QFontMetricsF(entry_font_, &device).lineSpacing();
        contents_heading_height_ = 2 * QFontMetricsF(heading_font_, &device).lineSpacing();
    }

    qreal points(qreal pt) const { return pt * dpi_ / 72; }
    QPagedPaintDevice& device() const { return device_; }
    const QRectF& page() const { return page_; }
    const QRectF& body() const { return body_; }
    const QFont& footer_font() const { return footer_font_; }
    const QFont& entry_font() const { return entry_font_; }
    const QFont& heading_font() const { return heading_font_; }
    qreal entry_height() const { return entry_height_; }
    qreal contents_heading_height() const { return contents_heading_height_; }

    // How many contents entries a contents page holds; the first one also
    // holds the heading.
    int entries_on_contents_page(int contents_page) const
    {
        const qreal room = body_.height() - (contents_page == 0 ? contents_heading_height_ : 0);
        return std::max(1, static_cast<int>(room / entry_height_));
    }
    int contents_pages(std::size_t entries) const
    {
        int pages = 0;
        for (std::size_t placed = 0; placed < entries; ++pages)
            placed += static_cast<std::size_t>(entries_on_contents_page(pages));
        return pages;
    }

private:
    QPagedPaintDevice& device_;
    qreal dpi_;
    QFont footer_font_;
    QFont entry_font_;
    QFont heading_font_;
    QRectF page_;
    QRectF body_;
    qreal entry_height_;
    qreal contents_heading_height_;
};

// The page being filled and the painter, when painting; without a painter
// it only counts pages, so both rounds place every recipe alike.
class Pages {
public:
    Pages(const Geometry& geometry, const QString& title, QPainter* painter)
        : geometry_(geometry)
        , title_(title)
        , painter_(painter)
    {
    }

    int page() const { return page_; }
    QPainter* painter() const { return painter_; }

    // Ends the page with its foot and starts the next one. False when the
    // device could not start it.
    bool next_page()
    {
        paint_footer();
        ++page_;
        return !painter_ || geometry_.device().newPage();
    }
    void paint_footer() const
    {
        if (!painter_ || page_ == 0)
            return;
        const QRectF& page = geometry_.page();
        const QFontMetricsF metrics(geometry_.footer_font(), &geometry_.device());
        const QRectF foot(page.left(), page.bottom() - metrics.lineSpacing(), page.width(), metrics.lineSpacing());
        const QString number = QString::number(page_ + 1);
        painter_->setFont(geometry_.footer_font());
        painter_->drawText(foot, Qt::AlignRight | Qt::AlignVCenter, number);
        const qreal title_width = foot.width() - metrics.horizontalAdvance(number) - geometry_.points(24);
        painter_->drawText(foot, Qt::AlignLeft | Qt::AlignVCenter,
                           metrics.elidedText(title_, Qt::ElideRight, title_width));
    }

private:
    const Geometry& geometry_;
    const QString& title_;
    QPainter* painter_;
    int page_ = 0;
};

// The lines of a laid-out document, top and bottom, in document coordinates.
std::vector<std::pair<qreal, qreal>> document_lines(const QTextDocument& document)
{
    std::vector<std::pair<qreal, qreal>> lines;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        if (!layout)
            continue;
        const qreal top = document.documentLayout()->blockBoundingRect(block).top();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            lines.emplace_back(top + line.y(), top + line.y() + line.height());
        }
    }
    return lines;
}

// Where to end a slice of the document that starts at from and may reach
// limit: above every line the limit would cut, lines side by side in a table
// included. A line taller than the whole slice is cut after all.
qreal slice_end(const std::vector<std::pair<qreal, qreal>>& lines, qreal from, qreal limit)
{
    qreal end = limit;
    for (bool moved = true; moved;) {
        moved = false;
        for (const auto& [top, bottom] : lines) {
            if (top < end && bottom > end && top > from) {
                end = top;
                moved = true;
            }
        }
    }
    return end > from ? end : limit;
}

// Places recipes one after another on the pages, painting them when the
// pages have a painter.
class RecipePlacer {
public:
    RecipePlacer(const Geometry& geometry, Pages& pages)
        : geometry_(geometry)
        , pages_(pages)
        , gap_(geometry.points(20))
    {
    }

    // Places the laid-out recipe; its first page and top come back. False
    // when a new page could not be started.
    bool place(QTextDocument& recipe, int& page, qreal& top)
    {
        const qreal height = recipe.size().height();
        const qreal room = geometry_.body().height();
        if (y_ > 0 && y_ + height > room) {
            if (!pages_.next_page())
                return false;
            y_ = 0;
        }
        page = pages_.page();
        top = geometry_.body().top() + y_;
        if (y_ + height <= room) {
            paint_slice(recipe, 0, height);
            y_ += height + gap_;
            return true;
        }
        const auto lines = document_lines(recipe);
        for (qreal from = 0;;) {
            const qreal to = std::min(height, slice_end(lines, from, from + room));
            paint_slice(recipe, from, to);
            if (to >= height) {
                y_ += to - from + gap_;
                return true;
            }
            if (!pages_.next_page())
                return false;
            y_ = 0;
            from = to;
        }
    }

private:
    void paint_slice(QTextDocument& recipe, qreal from, qreal to)
    {
        QPainter* painter = pages_.painter();
        if (!painter)
            return;
        painter->save();
        painter->translate(geometry_.body().left(), geometry_.body().top() + y_ - from);
        // The text engine also draws the lines that only touch the edges;
        // a PDF would then hold them twice, hidden by the clip on one page.
        const qreal edge = geometry_.points(0.25);
        recipe.drawContents(painter, QRectF(0, from + edge, geometry_.body().width(), to - from - 2 * edge));
        painter->restore();
    }

    const Geometry& geometry_;
    Pages& pages_;
    qreal gap_;
    qreal y_ = 0;
};

void paint_title_page(QPainter& painter, const Geometry& geometry, const CookbookInfo& info, std::size_t recipes)
{
    const QRectF& body = geometry.body();
    qreal y = body.top() + body.height() / 6;

    const QFont title_font = bold(cookbook_font(28));
    painter.setFont(title_font);
    const QRectF title_box = painter.boundingRect(QRectF(body.left(), y, body.width(), body.height() / 3),
                                                  Qt::AlignHCenter | Qt::TextWordWrap, cookbook_title(info));
    painter.drawText(title_box, Qt::AlignHCenter | Qt::TextWordWrap, cookbook_title(info));
    y = title_box.bottom() + geometry.points(36);

    if (!info.picture.isNull()) {
        const qreal side = geometry.points(110);
        const QSizeF size = QSizeF(info.picture.size()).scaled(side, side, Qt::KeepAspectRatio);
        const QRectF place(body.center().x() - size.width() / 2, y, size.width(), size.height());
        painter.save();
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(place, info.picture);
        painter.restore();
        y = place.bottom() + geometry.points(36);
    }

    painter.setFont(cookbook_font(14));
    const QString count =
        recipes == 1 ? QStringLiteral("1 recipe") : QStringLiteral("%1 recipes").arg(QLocale().toString(qulonglong(recipes)));
    const qreal line = QFontMetricsF(painter.font(), &geometry.device()).lineSpacing() * 1.5;
    painter.drawText(QRectF(body.left(), y, body.width(), line), Qt::AlignCenter, count);
    painter.setFont(cookbook_font(12));
    painter.drawText(QRectF(body.left(), y + line, body.width(), line), Qt::AlignCenter,
                     QLocale().toString(info.date, QLocale::LongFormat));
}

// One contents entry: the title, dot leaders, the page number at the right.
void paint_entry(QPainter& painter, const Geometry& geometry, const QRectF& row, const QString& title, int page)
{
    const QFontMetricsF metrics(geometry.entry_font(), &geometry.device());
    const QString number = QString::number(page + 1);
    const qreal number_width = metrics.horizontalAdvance(number);
    const qreal space = geometry.points(12);
    const QString shown = metrics.elidedText(title, Qt::ElideRight, row.width() - number_width - 2 * space);
    const qreal title_width = metrics.horizontalAdvance(shown);
    const qreal dot_width = metrics.horizontalAdvance(QStringLiteral(" ."));
    const int dots = static_cast<int>((row.width() - title_width - number_width - 2 * space) / dot_width);

    painter.drawText(row, Qt::AlignLeft | Qt::AlignVCenter, shown);
    painter.drawText(row, Qt::AlignRight | Qt::AlignVCenter, number);
    if (dots > 0)
        painter.drawText(row.adjusted(0, 0, -number_width - space, 0), Qt::AlignRight | Qt::AlignVCenter,
                         QStringLiteral(" .").repeated(dots));
}

}  // namespace

CookbookResult paint_cookbook(QPagedPaintDevice& device, const CookbookSource& source, const CookbookInfo& info,
                              const CookbookProgress& progress, std::vector<CookbookLink>* links, QString& error)
{
    const std::size_t count = source.count();
    if (count == 0) {
        error = QString::fromLatin1(empty_cookbook_message);
        return CookbookResult::failed;
    }
    const std::size_t steps = 2 * count;
    const Geometry geometry(device);
    const QString title = cookbook_title(info);
    const int first_recipe_page = 1 + geometry.contents_pages(count);

    RecipeDocument recipe;
    recipe.documentLayout()->setPaintDevice(&device);
    recipe.setDocumentMargin(0);
    recipe.setTextWidth(geometry.body().width());
    const auto load = [&](std::size_t index) {
        recipe.set_recipe(recipe_title(source, index), display_text(source.content(index)));
    };

    // First round: where every recipe begins.
    std::vector<std::pair<int, qreal>> starts(count);
    {
        Pages pages(geometry, title, nullptr);
        for (int page = 0; page < first_recipe_page; ++page)
            pages.next_page();
        RecipePlacer placer(geometry, pages);
        for (std::size_t i = 0; i < count; ++i) {
            load(i);
            placer.place(recipe, starts[i].first, starts[i].second);
            if (progress && !progress(i + 1, steps))
                return CookbookResult::cancelled;
        }
    }

    QPainter painter;
    if (!painter.begin(&device)) {
        error = QStringLiteral("The cookbook could not be started.");
        return CookbookResult::failed;
    }
    Pages pages(geometry, title, &painter);
    const auto fail = [&]() {
        painter.end();
        error = QStringLiteral("A page of the cookbook could not be started.");
        return CookbookResult::failed;
    };

    paint_title_page(painter, geometry, info, count);
    std::size_t entry = 0;
    for (int contents_page = 0; entry < count; ++contents_page) {
        if (!pages.next_page())
            return fail();
        qreal y = geometry.body().top();
        if (contents_page == 0) {
            painter.setFont(geometry.heading_font());
            painter.drawText(QRectF(geometry.body().left(), y, geometry.body().width(),
                                    geometry.contents_heading_height()),
                             Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Contents"));
            y += geometry.contents_heading_height();
        }
        painter.setFont(geometry.entry_font());
        const int rows = geometry.entries_on_contents_page(contents_page);
        for (int row = 0; row < rows && entry < count; ++row, ++entry) {
            const QRectF area(geometry.body().left(), y, geometry.body().width(), geometry.entry_height());
            paint_entry(painter, geometry, area, recipe_title(source, entry), starts[entry].first);
            if (links)
                links->push_back({pages.page(), area, starts[entry].first, starts[entry].second});
            y += geometry.entry_height();
        }
    }

    if (!pages.next_page())
        return fail();
    RecipePlacer placer(geometry, pages);
    for (std::size_t i = 0; i < count; ++i) {
        load(i);
        int page = 0;
        qreal top = 0;
        if (!placer.place(recipe, page, top))
            return fail();
        if (progress && !progress(count + i + 1, steps)) {
            painter.end();
            return CookbookResult::cancelled;
        }
    }
    pages.paint_footer();
    if (!painter.end()) {
        error = QStringLiteral("The cookbook could not be finished.");
        return CookbookResult::failed;
    }
    return CookbookResult::written;
}
