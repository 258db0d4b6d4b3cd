// A text field with a plain frame of one-pixel lines and a hint laid out
// once. It repaints on every key and every blink of the cursor, and while a
// search or the indexing keeps every processor busy each repaint runs on
// cold caches, so it does as little as it can:
// - the style's rounded frame is stroked with antialiasing, which Qt's
//   raster engine hands to its thread pool and waits for; the plain frame
//   is filled directly;
// - a field's own placeholder is elided and shaped again on every repaint;
//   the hint is shaped when it, the font or the width changes;
// - the field paints every pixel of itself, so its parents are not painted
//   again beneath it.
#pragma once

#include "LaidOutLine.h"

#include <QLineEdit>

class PlainLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit PlainLineEdit(QWidget* parent = nullptr);

    // The grey text the field shows while it is empty, elided to its width;
    // also the field's accessible description.
    void setHint(const QString& hint);
    const QString& hint() const { return hint_; }

protected:
    void initStyleOption(QStyleOptionFrame* option) const override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Lays the hint out where the field places its line of text.
    void LayOutHint();

    QString hint_;
    LaidOutLine laid_out_;
};
