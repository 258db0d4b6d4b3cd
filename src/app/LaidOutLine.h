// One line of text laid out ahead of painting: shaped when the text, the
// font or its room changes rather than on every repaint, elided to the
// room's width, and centred in the room's height as Qt centres a line of
// text, to the fraction of a pixel that shows when the screen is scaled.
#pragma once

#include <QPointF>
#include <QStaticText>

class QPainter;
class QRect;
class QString;
class QWidget;

class LaidOutLine {
public:
    LaidOutLine();

    // Lays the text out in the widget's font, in room (a rect of one line
    // of the font's height).
    void LayOut(const QString& text, const QWidget& widget, const QRect& room);
    // In the painter's pen.
    void Draw(QPainter& painter) const;

private:
    QStaticText line_;
    QPointF at_;
};
