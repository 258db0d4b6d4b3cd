#include "RecipePanel.h"

#include "AppFonts.h"
#include "BookPictures.h"
#include "ClickableLabel.h"
#include "page_display.h"
#include "WidgetLook.h"

#include <QEvent>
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
constexpr double zoom_factor = 1.15;

}  // namespace

RecipePanel::RecipePanel(QWidget* parent)
    : QFrame(parent)
{
    setObjectName("Panel4");
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Raised);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    caption_ = look::make_panel("Panel5", this);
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
    tvRecord = new QTextBrowser(page_frame_);
    tvRecord->setObjectName("tvRecord");
    tvRecord->setOpenLinks(false);
    tvRecord->document()->setDefaultStyleSheet("a { text-decoration: none; }");
    tvRecord->setContextMenuPolicy(Qt::CustomContextMenu);
    look::set_colour(tvRecord, QPalette::Text, Qt::black);
    // The page's frame writes in yellow, which its scroll bars would take
    // for their arrows: they keep the desktop's own colours in every scheme.
    for (QScrollBar* bar : {tvRecord->verticalScrollBar(), tvRecord->horizontalScrollBar()})
        look::keep_desktop_colours(bar);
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
    if (watched == tvRecord->viewport() && event->type() == QEvent::MouseButtonDblClick)
        QMetaObject::invokeMethod(this, &RecipePanel::exportRequested, Qt::QueuedConnection);
    if (watched == tvRecord->viewport() && event->type() == QEvent::Wheel) {
        const auto* wheel = static_cast<QWheelEvent*>(event);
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
    page_ = html;
    tvRecord->setHtml(page_display_text(html));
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
    zoom_ = std::clamp(step, min_zoom, max_zoom);
    QFont font = tvRecord->font();
    font.setPixelSize(static_cast<int>(std::lround(page_pixel_size * std::pow(zoom_factor, zoom_))));
    tvRecord->setFont(font);
}
