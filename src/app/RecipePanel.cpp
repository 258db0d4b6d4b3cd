/*
 * Stacks a caption strip (book picture, caption text, favourite mark) above a page frame that
 * holds the servings bar and a text browser. ShowPage shows a page that is no recipe. ShowRecord
 * asks the OpenBook for the record's page at the servings bar's scale, and a change of servings
 * runs it again through ShowScaled. An event filter on the browser's viewport handles three
 * events: a resize fits the line length again, a double click asks for export, and Ctrl+wheel
 * zooms. page_ and styled_page_ keep what was last shown, so callers can export it or use it
 * again.
 */
#include "RecipePanel.h"

#include "AppFonts.h"
#include "BookPictures.h"
#include "ClickableLabel.h"
#include "OpenBook.h"
#include "ServingsBar.h"
#include "page_display.h"
#include "WidgetLook.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QTextFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

// The page's described text size, and how much each zoom step grows it.
constexpr int page_pixel_size = 11;
// Each step multiplies the size by this factor. Step 2 gives 11 × 1.15² ≈ 14.5, rounded to 15 px.
// Step -4 gives about 6.3, rounded to 6 px.
constexpr double zoom_factor = 1.15;
// The longest line a recipe is read in comfortably, in average characters.
constexpr int readable_characters = 75;

}  // namespace

RecipePanel::RecipePanel(const OpenBook& book, QWidget* parent)
    : QFrame(parent)
    , book_(book)
{
    setObjectName("Panel4");
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    caption_ = look::make_panel("Panel5", this);
    // Fixed at 40 pixels: room for the 33-pixel pictures plus the bar's 2-pixel top and bottom
    // margins.
    caption_->setFixedHeight(40);
    auto* bar = new QHBoxLayout(caption_);
    bar->setContentsMargins(4, 2, 4, 2);
    icCategory = new ClickableLabel(caption_);
    icCategory->setObjectName("icCategory");
    icCategory->setToolTip("Collection loaded.");
    icCategory->setFixedSize(33, 33);
    icCategory->setAlignment(Qt::AlignCenter);
    connect(icCategory, &ClickableLabel::clicked, this, &RecipePanel::bookPictureClicked);
    bar->addWidget(icCategory);
    auto* recipe_caption = new QLabel("Recipe", caption_);
    recipe_caption->setAlignment(Qt::AlignCenter);
    // Stretch 1 gives all spare width to the caption text between the two pictures.
    bar->addWidget(recipe_caption, 1);
    icFavorite = new QLabel(caption_);
    icFavorite->setObjectName("icFavorite");
    icFavorite->setToolTip("Marked as favorite.");
    icFavorite->setFixedSize(33, 33);
    icFavorite->setPixmap(look::picture(":/pictures/favorite.png"));
    icFavorite->hide();
    // Keeps the caption centred while the favourite picture comes and goes.
    QSizePolicy keep_room = icFavorite->sizePolicy();
    keep_room.setRetainSizeWhenHidden(true);
    icFavorite->setSizePolicy(keep_room);
    bar->addWidget(icFavorite);
    layout->addWidget(caption_);

    page_frame_ = look::make_panel("Panel7", this);
    page_frame_->setFrameShape(QFrame::NoFrame);
    page_frame_->setFont(sans_font(11, false));
    look::set_colour(page_frame_, QPalette::WindowText, look::yellow);
    auto* page_layout = new QVBoxLayout(page_frame_);
    page_layout->setContentsMargins(0, 0, 0, 0);
    page_layout->setSpacing(0);
    servings_ = new ServingsBar(page_frame_);
    // Every change of servings lays out the shown record again at the new scale.
    connect(servings_, &ServingsBar::scaleChanged, this, &RecipePanel::ShowScaled);
    page_layout->addWidget(servings_);
    tvRecord = new QTextBrowser(page_frame_);
    tvRecord->setObjectName("tvRecord");
    // The browser does not follow links itself; anchorClicked passes them on through linkClicked
    // instead.
    tvRecord->setOpenLinks(false);
    tvRecord->document()->setDefaultStyleSheet("a { text-decoration: none; }");
    tvRecord->setContextMenuPolicy(Qt::CustomContextMenu);
    look::set_colour(tvRecord, QPalette::Text, Qt::black);
    // The page's frame writes in yellow, which its scroll bars would take
    // for their arrows: they keep the desktop's own colours in every scheme.
    for (QScrollBar* bar : {tvRecord->verticalScrollBar(), tvRecord->horizontalScrollBar()})
        look::keep_desktop_colours(bar);
    // The viewport, not the browser, receives the resize, mouse and wheel events, so the filter is
    // installed there.
    tvRecord->viewport()->installEventFilter(this);
    connect(tvRecord, &QTextBrowser::anchorClicked, this,
            [this](const QUrl& url) { emit linkClicked(zstring(url.toString().toUtf8().toStdString())); });
    connect(tvRecord, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { emit menuRequested(tvRecord->viewport()->mapToGlobal(at)); });
    page_layout->addWidget(tvRecord);
    layout->addWidget(page_frame_, 1);
}

bool RecipePanel::eventFilter(QObject* watched, QEvent* event)
{
    // The viewport's new width changes how much margin the readable line leaves.
    if (watched == tvRecord->viewport() && event->type() == QEvent::Resize)
        FitLineLength();
    if (watched == tvRecord->viewport() && event->type() == QEvent::MouseButtonDblClick)
        QMetaObject::invokeMethod(this, &RecipePanel::exportRequested, Qt::QueuedConnection);
    if (watched == tvRecord->viewport() && event->type() == QEvent::Wheel) {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        // Ctrl+wheel zooms by one step per event, whatever the delta, and the event is consumed so
        // the page does not scroll. A plain wheel falls through to normal scrolling.
        if (wheel->modifiers() & Qt::ControlModifier) {
            if (wheel->angleDelta().y() != 0)
                SetZoom(zoom_ + (wheel->angleDelta().y() > 0 ? 1 : -1));
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

void RecipePanel::ShowPage(const zstring& html)
{
    // A plain page has no record and no servings, so both are dropped, and FitLineLength then sets
    // the margins to zero.
    record_shown_ = false;
    servings_->hide();
    page_ = html;
    styled_page_ = zstring();
    tvRecord->setHtml(page_display_text(html));
    FitLineLength();
}

void RecipePanel::ShowRecord(unsigned position)
{
    // The servings bar restarts at the record's own scaling only for a different record, or after
    // a plain page. Showing the same record again keeps the user's servings.
    if (!record_shown_ || position != shown_position_)
        servings_->Start(book_.scaling(position));
    record_shown_ = true;
    shown_position_ = position;
    page_ = book_.page(position, servings_->scale());
    styled_page_ = book_.view_page(position, servings_->scale());
    tvRecord->setHtml(page_display_text(styled_page_));
    FitLineLength();
}

void RecipePanel::ShowScaled()
{
    if (!record_shown_)
        return;
    // Setting the HTML anew resets the scroll position, so the place read is saved first and
    // restored afterwards.
    const int place = tvRecord->verticalScrollBar()->value();
    ShowRecord(shown_position_);
    tvRecord->verticalScrollBar()->setValue(place);
}

double RecipePanel::scale_of(unsigned position) const
{
    return record_shown_ && position == shown_position_ ? servings_->scale() : 1;
}

void RecipePanel::FitLineLength()
{
    // Example: with a 6 px average character the line is 450 px. A 900 px viewport with document
    // margins of 4 leaves a room of 892, so each side gets 221 px. A viewport narrower than the
    // line gives 0.
    qreal side = 0;
    if (record_shown_) {
        const qreal line = QFontMetricsF(tvRecord->font()).averageCharWidth() * readable_characters;
        const qreal room = tvRecord->viewport()->width() - 2 * tvRecord->document()->documentMargin();
        side = std::max<qreal>(0, (room - line) / 2);
    }
    QTextFrame* root = tvRecord->document()->rootFrame();
    QTextFrameFormat format = root->frameFormat();
    // When the margins already match, the method returns early and leaves the document's format
    // untouched.
    if (format.leftMargin() == side && format.rightMargin() == side)
        return;
    format.setLeftMargin(side);
    format.setRightMargin(side);
    root->setFrameFormat(format);
}

void RecipePanel::ShowFavorite(bool shown)
{
    icFavorite->setVisible(shown);
    caption_->update();
}

void RecipePanel::ShowBookPicture(int icon_number)
{
    icCategory->setPixmap(book_picture(icon_number));
}

void RecipePanel::SetZoom(int step)
{
    // Out-of-range steps are clamped: 20 becomes max_zoom, which is 12.
    zoom_ = std::clamp(step, min_zoom, max_zoom);
    QFont font = tvRecord->font();
    font.setPixelSize(static_cast<int>(std::lround(page_pixel_size * std::pow(zoom_factor, zoom_))));
    tvRecord->setFont(font);
    FitLineLength();
}
