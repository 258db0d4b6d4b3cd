#include "PlainLineEdit.h"

#include <QEvent>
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

void PlainLineEdit::LayOutHint()
{
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this)
                               .marginsRemoved(textMargins());
    const int height = fontMetrics().height();
    laid_out_.LayOut(hint_, *this,
                     QRect(contents.x() + inner_margin_x, contents.y() + (contents.height() - height + 1) / 2,
                           contents.width() - 2 * inner_margin_x, height));
}

void PlainLineEdit::paintEvent(QPaintEvent* event)
{
    {
        QPainter painter(this);
        const QRect r = rect();
        painter.fillRect(r, palette().brush(QPalette::Base));
        if (text().isEmpty() && !hint_.isEmpty()) {
            painter.setPen(palette().color(QPalette::PlaceholderText));
            laid_out_.Draw(painter);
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
