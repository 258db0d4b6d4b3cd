// The recipe on the right: the picture of the open book, the favourite
// heart, the servings of a recipe that can be scaled and the page of the
// chosen recipe, laid out in the program's style at a readable line length.
#pragma once

#include "zstring.h"

#include <QFrame>

class ClickableLabel;
class OpenBook;
class QLabel;
class QTextBrowser;
class ServingsBar;

class RecipePanel : public QFrame {
    Q_OBJECT
public:
    explicit RecipePanel(const OpenBook& book, QWidget* parent = nullptr);

    // Shows a page that is no recipe (the start page, an error page) as it
    // is.
    void ShowPage(const zstring& html);
    // Shows the record's page. Another record than the one shown starts at
    // its own yield; the one shown again keeps its servings.
    void ShowRecord(unsigned position);
    // The page last shown, as bytes: a recipe's as the browser export takes
    // it (RecordToHtml), scaled as shown.
    const zstring& page() const { return page_; }
    // What the viewer was given for the recipe shown, in the program's style.
    const zstring& styled_page() const { return styled_page_; }
    // The scale of the record's amounts as shown; 1 unless it is the record
    // shown.
    double scale_of(unsigned position) const;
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
    // Lays out the shown record's page at the servings shown, keeping the
    // place read.
    void ShowScaled();
    // Keeps a recipe's lines at a readable length: the page's side margins
    // take the room beyond it, so the text stands centred in a wide viewer.
    void FitLineLength();

    const OpenBook& book_;
    zstring page_;
    zstring styled_page_;
    bool record_shown_ = false;
    unsigned shown_position_ = 0;
    int zoom_ = 0;
    ServingsBar* servings_;
    QFrame* caption_;
    QFrame* page_frame_;
    ClickableLabel* icCategory;
    QLabel* icFavorite;
    QTextBrowser* tvRecord;
};
