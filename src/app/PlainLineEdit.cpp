#include "PlainLineEdit.h"

#include <QPainter>

namespace {

// Room between the frame and the text, as the style's frame leaves.
constexpr int text_margin_x = 3;
constexpr int text_margin_y = 2;

}  // namespace

PlainLineEdit::PlainLineEdit(QWidget* parent)
    : QLineEdit(parent)
{
    setFrame(false);
    setTextMargins(text_margin_x, text_margin_y, text_margin_x, text_margin_y);
}

void PlainLineEdit::paintEvent(QPaintEvent* event)
{
    QLineEdit::paintEvent(event);
    // Solid rectangles are filled directly, without the thread pool.
    QPainter painter(this);
    const QColor line = palette().color(QPalette::Dark);
    const QRect r = rect();
    painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), line);
    painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), line);
    painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), line);
    painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), line);
}
