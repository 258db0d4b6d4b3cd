/*
 * Paints a whole cookbook: the title page, the contents from ContentsPages, and the recipes
 * through RecipeSetter. RecipeSetter runs each record through RecipeFlow and RecipeBlocks and
 * records the FlowPlace of every recipe and chapter title. When a CookbookPages result is wanted,
 * there is a single painted round: the recipes come right after the title and the contents last,
 * and result->order gives the reading order. Otherwise a first round with a null painter only
 * fills in the FlowPlaces, and the painted round then puts the contents before the recipes.
 * Progress steps total count or twice count.
 */
#include "CookbookLayout.h"

#include "CookbookSource.h"
#include "MarkupReader.h"
#include "PageGeometry.h"
#include "PageSequence.h"
#include "PrintStyle.h"
#include "RecipeBlocks.h"
#include "RecipeFlow.h"
#include "RecipeMarkup.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>

#include <numeric>

const char* const empty_cookbook_message = "There are no recipes to put in the cookbook.";

namespace {

void paint_title_page(QPainter& painter, const PageGeometry& geometry, const CookbookInfo& info, std::size_t recipes)
{
    const QRectF& body = geometry.body();
    // The title starts a sixth of the way down the body.
    qreal y = body.top() + body.height() / 6;

    QFont title_font = cookbook_font(28);
    title_font.setBold(true);
    painter.setFont(title_font);
    // The wrapped title is measured in a box at most a third of the body tall, so the picture and
    // the count follow its real bottom.
    const QRectF title_box = painter.boundingRect(QRectF(body.left(), y, body.width(), body.height() / 3),
                                                  Qt::AlignHCenter | Qt::TextWordWrap, cookbook_title(info));
    painter.drawText(title_box, Qt::AlignHCenter | Qt::TextWordWrap, cookbook_title(info));
    y = title_box.bottom() + geometry.points(36);

    if (!info.picture.isNull()) {
        // The picture is fitted into a 110-point square, keeping its proportions.
        const qreal side = geometry.points(110);
        const QSizeF size = QSizeF(info.picture.size()).scaled(side, side, Qt::KeepAspectRatio);
        const QRectF place(body.center().x() - size.width() / 2, y, size.width(), size.height());
        painter.save();
        // Kept as it was drawn: a JPEG would blur its edges.
        painter.setRenderHint(QPainter::LosslessImageRendering);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(place, info.picture);
        painter.restore();
        y = place.bottom() + geometry.points(36);
    }

    painter.setFont(cookbook_font(14));
    // "1 recipe" only for exactly one; any other count is formatted by the locale, for example
    // "1,234 recipes".
    const QString count =
        recipes == 1 ? QStringLiteral("1 recipe") : QStringLiteral("%1 recipes").arg(QLocale().toString(qulonglong(recipes)));
    const qreal line = QFontMetricsF(painter.font(), &geometry.device()).lineSpacing() * 1.5;
    painter.drawText(QRectF(body.left(), y, body.width(), line), Qt::AlignCenter, count);
    painter.setFont(cookbook_font(12));
    painter.drawText(QRectF(body.left(), y + line, body.width(), line), Qt::AlignCenter,
                     QLocale().toString(info.date, QLocale::LongFormat));
}

// Sets every recipe on the pages, each chapter from a fresh page under its
// title, and tells where the recipes and chapters were set. Progress counts
// from `done`.
class RecipeSetter {
public:
    RecipeSetter(const CookbookSource& source, const PrintStyle& style, const CookbookProgress& progress,
                 std::size_t steps)
        : source_(source)
        , chapters_(source.chapters())
        , style_(style)
        , progress_(progress)
        , steps_(steps)
        , recipes_(source.count())
        , chapter_places_(chapters_.size())
    {
    }

    const std::vector<FlowPlace>& recipes() const { return recipes_; }
    const std::vector<FlowPlace>& chapters() const { return chapter_places_; }

    CookbookResult set(PageSequence& pages, std::size_t done)
    {
        RecipeFlow flow(pages, style_.recipe_gap());
        std::size_t chapter = 0;
        for (std::size_t i = 0; i < source_.count(); ++i) {
            // Given to RecipeBlocks to check while setting recipe i. It reports done + i and
            // always goes on when there is no progress callback.
            const auto keep_going = [&] { return !progress_ || progress_(done + i, steps_); };
            const bool chapter_starts = chapter < chapters_.size() && chapters_[chapter].first == i;
            // Every chapter, the first included, is preceded by a page break, so it opens on a
            // fresh page.
            if (chapter_starts && !flow.break_page())
                return CookbookResult::failed;
            flow.begin();
            RecipeBlocks blocks(flow, style_, keep_going);
            // A chapter's title is set with its first recipe, so that it
            // never stands alone at the foot of a page.
            for (; chapter < chapters_.size() && chapters_[chapter].first == i; ++chapter)
                blocks.heading(chapter_title(chapters_[chapter]), style_.chapter(), &chapter_places_[chapter]);
            blocks.heading(recipe_title(source_, i), style_.title(), &recipes_[i]);
            const RecipeMarkup markup(source_.record(i), source_.scale(i));
            MarkupOptions options;
            options.heading_shift = markup.heading_shift();
            read_markup(markup.html(), blocks, options);
            // A stop asked for through keep_going means cancelled. A failure in the blocks, or a
            // flow that cannot end, means failed.
            if (blocks.outcome() == RecipeBlocks::Outcome::stopped)
                return CookbookResult::cancelled;
            if (blocks.outcome() == RecipeBlocks::Outcome::failed || !flow.end())
                return CookbookResult::failed;
            // Reported after each recipe; a false answer cancels before the next one.
            if (progress_ && !progress_(done + i + 1, steps_))
                return CookbookResult::cancelled;
        }
        return CookbookResult::written;
    }

private:
    const CookbookSource& source_;
    const std::vector<CookbookChapter> chapters_;
    const PrintStyle& style_;
    const CookbookProgress& progress_;
    std::size_t steps_;
    std::vector<FlowPlace> recipes_;
    std::vector<FlowPlace> chapter_places_;
};

}  // namespace

CookbookResult paint_cookbook(QPagedPaintDevice& device, const CookbookSource& source, const CookbookInfo& info,
                              const CookbookProgress& progress, CookbookPages* result, QString& error)
{
    const std::size_t count = source.count();
    if (count == 0) {
        error = QString::fromLatin1(empty_cookbook_message);
        return CookbookResult::failed;
    }
    const PageGeometry geometry(device);
    const PrintStyle style(device);
    const ContentsPages contents(geometry, source);
    const QString title = cookbook_title(info);
    const bool once = result != nullptr;
    // Without a result, both rounds report progress, so the total is doubled and the painted round
    // counts on from count.
    RecipeSetter setter(source, style, progress, once ? count : 2 * count);
    const auto page_failed = [&error] {
        error = QStringLiteral("A page of the cookbook could not be started.");
        return CookbookResult::failed;
    };

    if (!once) {
        // A first round without painting learns where the recipes fall.
        PageSequence counted(device, geometry, title, nullptr);
        // Skips as many pages as the title and contents take, so the counted recipe pages equal
        // those of the painted round.
        for (int page = 0; page < 1 + contents.page_count(); ++page)
            counted.next_page();
        const CookbookResult measured = setter.set(counted, 0);
        if (measured != CookbookResult::written)
            return measured == CookbookResult::failed ? page_failed() : measured;
    }

    QPainter painter;
    if (!painter.begin(&device)) {
        error = QStringLiteral("The cookbook could not be started.");
        return CookbookResult::failed;
    }
    PageSequence pages(device, geometry, title, &painter);
    // Every exit after begin goes through here, so the painter is always ended.
    const auto stop = [&](CookbookResult outcome) {
        painter.end();
        return outcome == CookbookResult::failed ? page_failed() : outcome;
    };
    paint_title_page(painter, geometry, info, count);
    std::vector<CookbookLink> links;
    if (once) {
        // Title, recipes, then the contents; numbered as the reader sees them.
        if (!pages.next_page())
            return stop(CookbookResult::failed);
        // Recipes are painted second but numbered as read: title 1, contents 2 to 1 + n, recipes
        // from 2 + n. With two contents pages, the first recipe page shows 4.
        pages.set_number(2 + contents.page_count());
        const CookbookResult set = setter.set(pages, 0);
        if (set != CookbookResult::written)
            return stop(set);
        const int recipe_pages = pages.page();
        if (!pages.next_page())
            return stop(CookbookResult::failed);
        pages.set_number(2);
        // Offset 1 + n turns a recipe's painted page p into its reading number. Painted page 1
        // shows 2 + n.
        if (!contents.paint(pages, setter.recipes(), setter.chapters(), 1 + contents.page_count(), links))
            return stop(CookbookResult::failed);
        // One entry per painted page, in reading order. Example: recipes on painted pages 1 to 5
        // and two contents pages (6, 7) give the order 0, 6, 7, 1, 2, 3, 4, 5.
        result->order.resize(static_cast<std::size_t>(pages.page() + 1));
        result->order[0] = 0;
        std::iota(result->order.begin() + 1, result->order.begin() + 1 + contents.page_count(), recipe_pages + 1);
        std::iota(result->order.begin() + 1 + contents.page_count(), result->order.end(), 1);
        result->links = std::move(links);
        result->outline = cookbook_outline(source, setter.recipes(), setter.chapters());
    } else {
        // In the printer order, contents follow the title; offset 1 makes painted page p show p +
        // 1.
        if (!pages.next_page() || !contents.paint(pages, setter.recipes(), setter.chapters(), 1, links) ||
            !pages.next_page())
            return stop(CookbookResult::failed);
        const CookbookResult set = setter.set(pages, count);
        if (set != CookbookResult::written)
            return stop(set);
    }
    pages.finish();
    // The painter's end is checked, because the device may only complete the file there.
    if (!painter.end()) {
        error = QStringLiteral("The cookbook could not be finished.");
        return CookbookResult::failed;
    }
    return CookbookResult::written;
}
