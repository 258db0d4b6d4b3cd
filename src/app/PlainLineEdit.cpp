#include "PlainLineEdit.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {

// Room between the frame and the text, as the style's frame leaves.
constexpr int text_margin_x = 3;
constexpr int text_margin_y = 2;
// The field's own room left and right of its text.
constexpr int inner_margin_x = 2;

}  // namespace

PlainLineEdit::PlainLineEdit(QWidget* parent)
    : QLineEdit(parent)
{
    setFrame(false);
    setTextMargins(text_margin_x, text_margin_y, text_margin_x, text_margin_y);
    setAttribute(Qt::WA_OpaquePaintEvent);
    laid_out_.setTextFormat(Qt::PlainText);
}

void PlainLineEdit::setHint(const QString& hint)
{
    hint_ = hint;
    if (accessibleDescription().isEmpty() || accessibleDescription() == hint_)
        setAccessibleDescription(hint_);
    LayOutHint();
    update();
}

void PlainLineEdit::initStyleOption(QStyleOptionFrame* option) const
{
    QLineEdit::initStyleOption(option);
    // The background is filled in paintEvent, beneath the hint.
    option->palette.setBrush(QPalette::Base, Qt::NoBrush);
}

QRect PlainLineEdit::HintRect() const
{
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this)
                               .marginsRemoved(textMargins());
    const int height = fontMetrics().height();
    return {contents.x() + inner_margin_x, contents.y() + (contents.height() - height + 1) / 2,
            contents.width() - 2 * inner_margin_x, height};
}

void PlainLineEdit::LayOutHint()
{
    laid_out_.setText(fontMetrics().elidedText(hint_, Qt::ElideRight, HintRect().width()));
    laid_out_.prepare(QTransform(), font());
}

void PlainLineEdit::paintEvent(QPaintEvent* event)
{
    {
        QPainter painter(this);
        const QRect r = rect();
        painter.fillRect(r, palette().brush(QPalette::Base));
        if (text().isEmpty() && !hint_.isEmpty()) {
            painter.setPen(palette().color(QPalette::PlaceholderText));
            const QRect room = HintRect();
            // Centred as the field centres a line of text, to the fraction
            // of a pixel that shows when the screen is scaled.
            const qreal top = room.top() + (room.height() - QFontMetricsF(font()).height()) / 2;
            painter.drawStaticText(QPointF(room.left(), top), laid_out_);
        }
        // Solid rectangles are filled directly, without the thread pool.
        const QColor line = palette().color(QPalette::Dark);
        painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), line);
        painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), line);
        painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), line);
        painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), line);
    }
    // The text, its selection and the cursor, over the hint.
    QLineEdit::paintEvent(event);
}

void PlainLineEdit::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    LayOutHint();
}

void PlainLineEdit::changeEvent(QEvent* event)
{
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        LayOutHint();
}
