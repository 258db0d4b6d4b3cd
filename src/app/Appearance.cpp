/*
 * Keeps the window's tool-tip setting and colour scheme in step with the Options menu and the
 * stored options. AddMenuItems creates the checkable items, and it must run before ApplyStored,
 * ShowHints or SetColorScheme, because those check its items. ShowHints and SetColorScheme each
 * write their choice back under "HINTS" or "COLORS". Hidden tool-tips are enforced by an
 * application-wide event filter that lives as long as this object.
 */
#include "Appearance.h"

#include "WidgetLook.h"
#include "name_tagged_record.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <string>

namespace {

// The scheme the stored "COLORS" value selects: atol's number, low 8 bits.
std::int8_t stored_scheme(const zstring& value)
{
    // The number is cut to its low byte and read as signed, so "258" gives 2 and "255" gives -1;
    // SetColorScheme treats any value but 1 or 2 as Standard.
    return static_cast<std::int8_t>(static_cast<std::uint8_t>(leading_number(value.c_str()) & 0xFF));
}

}  // namespace

Appearance::Appearance(QMainWindow& window, NameTaggedRecord& options, std::vector<QWidget*> backdrops)
    : QObject(&window)
    , window_(window)
    , options_(options)
    , backdrops_(std::move(backdrops))
    , imgWooden(look::picture(":/pictures/backgrounds/wooden.png"))
    , imgMarble(look::picture(":/pictures/backgrounds/marble.png"))
{
    // One filter on the application sees the tool-tips of every control.
    qApp->installEventFilter(this);
}

Appearance::~Appearance()
{
    // Removes the filter installed in the constructor, so that qApp stops calling into a destroyed
    // object.
    qApp->removeEventFilter(this);
}

void Appearance::AddMenuItems(QMenu& menu)
{
    menuShowHints = menu.addAction("Show &Hints");
    menuShowHints->setObjectName("menuShowHints");
    menuShowHints->setCheckable(true);
    connect(menuShowHints, &QAction::triggered, this, [this](bool checked) { ShowHints(checked); });
    // The schemes are a choice of one, shown as radio items.
    menu.addSeparator();
    // A QActionGroup is exclusive by default, so checking one scheme item unchecks the other two.
    auto* schemes = new QActionGroup(this);
    menuShowStandard = schemes->addAction("&Standard");
    menuShowStandard->setObjectName("menuShowStandard");
    menuShowWooden = schemes->addAction("&Wooden");
    menuShowWooden->setObjectName("menuShowWooden");
    menuShowMarble = schemes->addAction("&Marble");
    menuShowMarble->setObjectName("menuShowMarble");
    menu.addActions(schemes->actions());
    ConnectSchemeItem(menuShowStandard, 0);
    ConnectSchemeItem(menuShowWooden, 1);
    ConnectSchemeItem(menuShowMarble, 2);
}

void Appearance::ConnectSchemeItem(QAction* item, std::int8_t scheme)
{
    item->setCheckable(true);
    connect(item, &QAction::triggered, this, [this, item, scheme] {
        // A click on the scheme in use changes nothing.
        if (item != scheme_item_)
            SetColorScheme(scheme);
    });
}

void Appearance::ApplyStored()
{
    zstring hints;
    // Hints stay on unless get succeeds, the value is non-empty and its first character is '0'; a
    // failed get or an empty value leaves them on.
    ShowHints(!(options_.get("HINTS", hints) >= 0 && hints.length() > 0 && hints[0] == '0'));
    zstring colors;
    // Without a stored COLORS value, Marble (scheme 2) is used.
    SetColorScheme(options_.get("COLORS", colors) >= 0 ? stored_scheme(colors) : std::int8_t(2));
}

bool Appearance::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true swallows the tool-tip only for widgets inside this window; other top-level
    // windows still show theirs.
    if (event->type() == QEvent::ToolTip && !hints_) {
        const auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->window() == &window_)
            return true;
    }
    return QObject::eventFilter(watched, event);
}

void Appearance::ShowHints(bool on)
{
    hints_ = on;
    menuShowHints->setChecked(on);
    options_.set("HINTS", on ? "1" : "0");
}

void Appearance::SetColorScheme(std::int8_t scheme)
{
    QColor font_colour = Qt::black;
    bool bold = false;
    QBrush background(look::desktop);
    // Any scheme other than 1 or 2 keeps these Standard values: black text on the plain desktop
    // brush.
    QAction* checked_item = menuShowStandard;
    if (scheme == 1) {
        font_colour = QColor(255, 255, 0);
        bold = true;
        background = QBrush(imgWooden);
        checked_item = menuShowWooden;
    } else if (scheme == 2) {
        font_colour = QColor(0, 128, 0);
        bold = true;
        background = QBrush(imgMarble);
        checked_item = menuShowMarble;
    }

    QFont window_font = window_.font();
    window_font.setBold(bold);
    window_.setFont(window_font);
    QPalette palette = window_.palette();
    palette.setColor(QPalette::WindowText, font_colour);
    palette.setColor(QPalette::ButtonText, font_colour);
    palette.setBrush(QPalette::Window, background);
    window_.setPalette(palette);
    // The menu bar is painted along with the backdrops; auto-fill makes each widget paint its own
    // Window brush.
    std::vector<QWidget*> painted = backdrops_;
    painted.push_back(window_.menuBar());
    for (QWidget* widget : painted) {
        QPalette own = widget->palette();
        own.setBrush(QPalette::Window, background);
        widget->setPalette(own);
        widget->setAutoFillBackground(true);
    }
    // scheme_item_ is what the item lambdas compare against to ignore a click on the scheme in
    // use.
    checked_item->setChecked(true);
    scheme_item_ = checked_item;
    // Stores the number as given, for example 2 as "2", which ApplyStored reads back through
    // stored_scheme.
    options_.set("COLORS", zstring(std::to_string(scheme)));
}
