// One line of text in the status bar. A label tells the status bar to lay
// itself out again and repaint whole whenever its text changes; this one keeps
// its size and repaints only itself, so messages that come many times a
// second (the progress of indexing) cost the window little. Text too long
// for its room ends in an ellipsis.
#pragma once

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

private:
    QString text_;
};
