// A ring round the widget of a window that has the keyboard focus, a light
// line inside a dark one, so that it shows on every background of every
// colour scheme: the yellow words and the aqua books as much as the wood
// and the marble. It lies on the widget's own edge, where no neighbour or
// parent can cover it, takes no clicks, and follows the focus, the widget's
// moves and its size.
#pragma once

#include <QPointer>
#include <QWidget>

class FocusRing : public QWidget {
    Q_OBJECT
public:
    explicit FocusRing(QWidget& window);
    // The widget the ring is round; null when none.
    QWidget* target() const { return target_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Follow(QWidget* focused);
    void Place();

    QWidget& window_;
    QPointer<QWidget> target_;
};
