// One line of text in the status bar. A label tells the status bar to lay
// itself out again and repaint whole whenever its text changes; this one keeps
// its size and repaints only itself, so messages that come many times a
// second (the progress of indexing) cost the window little. The text is laid
// out when it changes, not on every repaint, and the window's background
// beneath it is painted here, so neither the window nor the status bar is
// painted again for a message. Text too long for its room ends in an
// ellipsis.
#pragma once

#include "LaidOutLine.h"

#include <QWidget>

class StatusText : public QWidget {
    Q_OBJECT
public:
    explicit StatusText(QWidget* parent = nullptr);

    QString text() const { return text_; }
    void setText(const QString& text);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void LayOut();

    QString text_;
    LaidOutLine laid_out_;
};
