/*
 * Sets recipes by holding laid-out pieces in held_ and painting them through PageSequence. add
 * lays each block out with lay_out and holds it; once the held height first passes room_, the
 * recipe turns to flowing, and from then on each add paints what is held through paint_held and
 * paint. A paragraph handed on in pieces keeps its unfinished last line in carried_, joined to the
 * next piece before layout. Calls go begin, then add for each block, then end; begin leaves y_
 * alone, so recipes follow each other on a page.
 */
#include "RecipeFlow.h"

#include "PageGeometry.h"
#include "PageSequence.h"
#include "PrintStyle.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextOption>

#include <utility>

// A block laid out, or the lines of it that one piece of a long paragraph
// brought; a rule has no layout.
struct RecipeFlow::Piece {
    std::unique_ptr<QTextLayout> layout;
    int first_line = 0;
    int end_line = 0;
    qreal indent = 0;
    qreal above = 0;
    qreal below = 0;
    QString marker;
    QFont font;
    bool heading = false;
    FlowPlace* place = nullptr;
    // The heights of the painted lines plus above and below; held_height_ is the sum of this over
    // held_.
    qreal height = 0;
    qreal first_line_height = 0;
};

namespace {

// The part of the block from position `from` on: the rest of a paragraph.
FlowBlock tail(const FlowBlock& block, int from)
{
    // Formats are cut to the tail and shifted. With from 4, a range at 2 of length 5 becomes 0 and
    // 3, one at 10 of length 2 becomes 6 and 2, and one ending at or before 4 is dropped. above,
    // marker and place are not copied.
    FlowBlock rest;
    rest.text = block.text.mid(from);
    for (const QTextLayout::FormatRange& range : block.formats) {
        const int end = range.start + range.length;
        if (end <= from)
            continue;
        QTextLayout::FormatRange moved = range;
        moved.start = std::max(0, range.start - from);
        moved.length = end - from - moved.start;
        rest.formats.append(moved);
    }
    rest.look = block.look;
    rest.below = block.below;
    rest.indent = block.indent;
    rest.heading = block.heading;
    return rest;
}

}  // namespace

RecipeFlow::RecipeFlow(PageSequence& pages, qreal gap)
    : pages_(pages)
    , room_(pages.geometry().body().height())
    , gap_(gap)
{
}

RecipeFlow::~RecipeFlow() = default;

void RecipeFlow::begin()
{
    held_.clear();
    held_height_ = 0;
    flowing_ = false;
    carrying_ = false;
}

RecipeFlow::Piece RecipeFlow::lay_out(FlowBlock block, bool continues)
{
    // The carried tail goes in front: this block's formats move by the tail's length, and the
    // joined block keeps the tail's other fields but takes this block's below.
    if (carrying_) {
        for (QTextLayout::FormatRange& range : block.formats)
            range.start += carried_.text.size();
        carried_.formats.append(block.formats);
        carried_.text += block.text;
        carried_.below = block.below;
        block = std::move(carried_);
        carrying_ = false;
    }
    Piece piece;
    piece.indent = block.indent;
    piece.above = block.above;
    piece.marker = block.marker;
    piece.font = block.look->font;
    piece.heading = block.heading;
    piece.place = block.place;
    if (block.rule) {
        piece.height = block.above + block.below;
        return piece;
    }

    const PageGeometry& geometry = pages_.geometry();
    piece.layout = std::make_unique<QTextLayout>(block.text, block.look->font, &geometry.device());
    piece.layout->setFormats(block.formats);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    piece.layout->setTextOption(option);
    piece.layout->setCacheEnabled(false);
    // However deep the indent, lines are at least 36 points wide.
    const qreal width = std::max(geometry.points(36), geometry.body().width() - block.indent);
    qreal y = 0;
    piece.layout->beginLayout();
    for (QTextLine line = piece.layout->createLine(); line.isValid(); line = piece.layout->createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    piece.layout->endLayout();

    piece.end_line = piece.layout->lineCount();
    if (continues) {
        // The last line may take more words from the next piece: it is laid
        // out again with it.
        const int last = piece.end_line - 1;
        carried_ = tail(block, last > 0 ? piece.layout->lineAt(last).textStart() : 0);
        carrying_ = true;
        // With one line or none, the whole text is carried; add drops this piece because end_line
        // is 0, and above, marker and place wait in carried_ for the next piece.
        if (last <= 0) {
            carried_.above = block.above;
            carried_.marker = block.marker;
            carried_.place = block.place;
            piece.end_line = 0;
            return piece;
        }
        // The last line is left out, and below stays 0 because the paragraph goes on.
        piece.end_line = last;
    } else {
        piece.below = block.below;
    }
    for (int i = 0; i < piece.end_line; ++i)
        piece.height += piece.layout->lineAt(i).height();
    piece.first_line_height = piece.layout->lineAt(0).height();
    piece.height += piece.above + piece.below;
    return piece;
}

bool RecipeFlow::next_page()
{
    y_ = 0;
    return pages_.next_page();
}

bool RecipeFlow::paint(const Piece& piece)
{
    const PageGeometry& geometry = pages_.geometry();
    QPainter* painter = pages_.painter();
    qreal above = y_ > 0 ? piece.above : 0;
    // A rule never moves to a next page: it is set where y_ stands and drawn half a point thick
    // from the indent to the body's right edge.
    if (!piece.layout) {
        y_ += above;
        if (piece.place)
            *piece.place = {pages_.page(), geometry.body().top() + y_};
        // With no painter nothing is drawn, but y_, pages and places advance all the same.
        if (painter) {
            const qreal x = geometry.body().left() + piece.indent;
            painter->save();
            painter->setPen(QPen(Qt::gray, geometry.points(0.5)));
            painter->drawLine(QPointF(x, geometry.body().top() + y_), QPointF(geometry.body().right(), geometry.body().top() + y_));
            painter->restore();
        }
        y_ += piece.below;
        return true;
    }
    for (int i = piece.first_line; i < piece.end_line; ++i) {
        const QTextLine line = piece.layout->lineAt(i);
        // A line that would cross room_ goes to the next page, unless the page is still empty, so
        // a line taller than a page is set anyway.
        if (y_ > 0 && y_ + above + line.height() > room_) {
            if (!next_page())
                return false;
            above = 0;
        }
        y_ += above;
        above = 0;
        // Taken after any break, so it names the page the first line lands on.
        if (i == piece.first_line && piece.place)
            *piece.place = {pages_.page(), geometry.body().top() + y_};
        if (painter) {
            const QPointF origin(geometry.body().left() + piece.indent, geometry.body().top() + y_);
            if (i == 0 && !piece.marker.isEmpty()) {
                const QFontMetricsF metrics(piece.font, &geometry.device());
                const qreal gap = geometry.points(4);
                painter->setFont(piece.font);
                painter->drawText(QPointF(origin.x() - gap - metrics.horizontalAdvance(piece.marker), origin.y() + line.ascent()),
                                  piece.marker);
            }
            // The layout placed the line at line.y(); subtracting it draws the line at y_.
            line.draw(painter, QPointF(origin.x(), origin.y() - line.y()));
        }
        y_ += line.height();
    }
    y_ += piece.below;
    return true;
}

bool RecipeFlow::paint_held(bool keep_last_heading)
{
    std::size_t end = held_.size();
    // A heading waits for the line after it.
    if (keep_last_heading && end > 0 && held_.back().heading)
        --end;
    for (std::size_t k = 0; k < end; ++k) {
        const Piece& piece = held_[k];
        // A heading is checked only against a held piece after it: if the heading, that piece's
        // above and its first line won't fit, the page turns first. A held-back heading lies
        // outside the loop and waits for the next add.
        if (piece.heading && k + 1 < held_.size() && y_ > 0) {
            const Piece& next = held_[k + 1];
            if (y_ + piece.height + next.above + next.first_line_height > room_ && !next_page())
                return false;
        }
        if (!paint(piece))
            return false;
        held_height_ -= piece.height;
    }
    held_.erase(held_.begin(), held_.begin() + static_cast<std::ptrdiff_t>(end));
    return true;
}

bool RecipeFlow::add(FlowBlock block, bool continues)
{
    Piece piece = lay_out(std::move(block), continues);
    if (piece.layout && piece.end_line == 0)
        return true;
    held_height_ += piece.height;
    held_.push_back(std::move(piece));
    // Nothing is painted before held_height_ passes room_, so end can still move the whole recipe
    // to a fresh page; once flowing, held_ keeps at most a trailing heading.
    if (!flowing_ && held_height_ > room_) {
        // Longer than a page: it starts on a fresh one and flows on.
        flowing_ = true;
        if (y_ > 0 && !next_page())
            return false;
    }
    return !flowing_ || paint_held(true);
}

bool RecipeFlow::end()
{
    // The empty block lets lay_out hold the carried tail on its own, and the tail takes the empty
    // block's below of 0.
    if (carrying_) {
        FlowBlock rest;
        rest.look = carried_.look;
        if (!add(std::move(rest)))
            return false;
    }
    // A recipe that never flowed and won't fit on the rest of the page goes to a fresh one: with
    // room_ 700 and y_ 500, 300 held gives 800 and turns the page, while 150 held stays.
    if (!flowing_ && y_ > 0 && y_ + held_height_ > room_ && !next_page())
        return false;
    if (!paint_held(false))
        return false;
    if (y_ > 0)
        y_ += gap_;
    return true;
}

bool RecipeFlow::break_page()
{
    // An empty page is kept, so a break there makes no blank page.
    return y_ <= 0 || next_page();
}
