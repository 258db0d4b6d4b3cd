#include "FocusRing.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QRegion>

namespace {

// The ring's width in each colour, the dark line outermost.
constexpr int dark_width = 2;
constexpr int light_width = 1;

// The part of the rect within `width` of its edge.
QRegion edge(const QRect& rect, int width)
{
    return QRegion(rect) - QRegion(rect.adjusted(width, width, -width, -width));
}

}  // namespace

FocusRing::FocusRing(QWidget& window)
    : QWidget(&window)
    , window_(window)
{
    setObjectName("FocusRing");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { Follow(now); });
}

void FocusRing::Follow(QWidget* focused)
{
    if (target_)
        target_->removeEventFilter(this);
    target_ = nullptr;
    // Only this window's widgets, and only those with a parent to lie in.
    // Without one the ring waits in the window, where no panel that is
    // deleted takes it along.
    if (!focused || focused == &window_ || focused->window() != &window_ || !focused->parentWidget()) {
        hide();
        setParent(&window_);
        return;
    }
    target_ = focused;
    target_->installEventFilter(this);
    setParent(focused->parentWidget());
    Place();
}

void FocusRing::Place()
{
    if (!target_ || !target_->isVisible()) {
        hide();
        return;
    }
    setGeometry(target_->geometry());
    show();
    raise();
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == target_) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
            Place();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FocusRing::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    for (const QRect& part : edge(rect(), dark_width))
        painter.drawRect(part);
    painter.setBrush(Qt::white);
    for (const QRect& part : edge(rect().adjusted(dark_width, dark_width, -dark_width, -dark_width), light_width))
        painter.drawRect(part);
}
