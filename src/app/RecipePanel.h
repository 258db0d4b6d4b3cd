// The recipe on the right: the picture of the open book, the favourite
// heart and the page of the chosen recipe.
#pragma once

#include "zstring.h"

#include <QFrame>

class ClickableLabel;
class QLabel;
class QTextBrowser;

class RecipePanel : public QFrame {
    Q_OBJECT
public:
    explicit RecipePanel(QWidget* parent = nullptr);

    void ShowPage(const zstring& html);
    // The page last shown, as bytes.
    const zstring& page() const { return page_; }
    void ShowFavorite(bool shown);
    void ShowBookPicture(int icon_number);
    // The strip above the page, which the colour schemes paint.
    QWidget* caption() const { return caption_; }
    QWidget* page_frame() const { return page_frame_; }

    // The page's text size, in steps from the described size (0); kept
    // within min_zoom and max_zoom.
    void SetZoom(int step);
    int zoom() const { return zoom_; }
    static constexpr int min_zoom = -4;
    static constexpr int max_zoom = 12;

signals:
    void bookPictureClicked();
    void linkClicked(const zstring& address);
    // A double click: the page goes to the browser.
    void exportRequested();
    void menuRequested(const QPoint& global_position);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    zstring page_;
    int zoom_ = 0;
    QFrame* caption_;
    QFrame* page_frame_;
    ClickableLabel* icCategory;
    QLabel* icFavorite;
    QTextBrowser* tvRecord;
};
