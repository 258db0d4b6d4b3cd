// A text field with a plain frame of one-pixel lines. The style's rounded
// frame is stroked with antialiasing whenever the field repaints (each key,
// each blink of the cursor), and Qt's raster engine hands such strokes to its
// thread pool and waits for it: while a search or the indexing keeps every
// processor busy, that wait held up the window for milliseconds.
#pragma once

#include <QLineEdit>

class PlainLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit PlainLineEdit(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
