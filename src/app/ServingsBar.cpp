/*
 * Builds the servings strip and keeps value_, the servings wanted or the bare factor, between
 * base_/16 and base_*100. Every change goes through SetValue: the − and + buttons and the Up and
 * Down keys through Step, the factor buttons directly, and typed text through TakeTypedValue.
 * SetValue clamps the value, rewrites the field, enables − and +, ticks the matching factor
 * button, and emits scaleChanged only when the value really moved. Start sets base_ for each
 * recipe and must come before scale() is meaningful.
 */
#include "ServingsBar.h"

#include "AppFonts.h"
#include "Amount.h"
#include "Servings.h"
#include "WidgetLook.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace {

// How far a recipe may be scaled either way.
constexpr double least_scale = 1.0 / 16;
// Both limits multiply base_. For example, with a yield of 4 the value stays between 0.25 and 400.
constexpr double most_scale = 100;

QToolButton* bar_button(const QString& text, const QString& hint, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setText(text);
    button->setToolTip(hint);
    // Strong focus lets Tab reach the buttons.
    button->setFocusPolicy(Qt::StrongFocus);
    // Ink that reads on the button whatever the colour scheme.
    look::keep_desktop_colours(button);
    return button;
}

}  // namespace

ServingsBar::ServingsBar(QWidget* parent)
    : QFrame(parent)
{
    setObjectName("ServingsBar");
    setFont(sans_font(11, false));
    // The strip belongs to the page: its colours in every scheme.
    setAutoFillBackground(true);
    look::set_colour(this, QPalette::Window, Qt::white);
    look::set_colour(this, QPalette::WindowText, Qt::black);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 3, 6, 3);
    layout->setSpacing(3);

    label_ = new QLabel(this);
    field_ = new QLineEdit(this);
    field_->setObjectName("ebServings");
    field_->setFixedWidth(52);
    field_->setAlignment(Qt::AlignCenter);
    // The filter catches Up and Down in the field, which turn into steps.
    field_->installEventFilter(this);
    label_->setBuddy(field_);
    minus_ = bar_button(QStringLiteral("\u2212"), "Fewer servings.", this);
    minus_->setObjectName("btnFewerServings");
    plus_ = bar_button("+", "More servings.", this);
    plus_->setObjectName("btnMoreServings");
    connect(minus_, &QToolButton::clicked, this, [this] { Step(-1); });
    connect(plus_, &QToolButton::clicked, this, [this] { Step(1); });
    connect(field_, &QLineEdit::editingFinished, this, &ServingsBar::TakeTypedValue);
    layout->addWidget(label_);
    layout->addWidget(minus_);
    layout->addWidget(field_);
    layout->addWidget(plus_);
    layout->addSpacing(10);

    const struct {
        double factor;
        const char* text;
        const char* hint;
        const char* name;
    } factors[] = {
        {0.5, "\u00D7\u00BD", "Half the recipe.", "btnHalfRecipe"},
        {1, "\u00D71", "The recipe as it is.", "btnWholeRecipe"},
        {2, "\u00D72", "Twice the recipe.", "btnDoubleRecipe"},
        {3, "\u00D73", "Three times the recipe.", "btnTripleRecipe"},
    };
    for (const auto& entry : factors) {
        QToolButton* button = bar_button(QString::fromUtf8(entry.text), entry.hint, this);
        button->setObjectName(entry.name);
        button->setCheckable(true);
        const double factor = entry.factor;
        // The factor is captured by value, but base_ is read at click time. With a yield of 4, ×½
        // sets 2 servings.
        connect(button, &QToolButton::clicked, this, [this, factor] { SetValue(base_ * factor); });
        layout->addWidget(button);
        // factors_ lets SetValue tick whichever button matches the current scale.
        factors_.push_back({factor, button});
    }
    layout->addStretch();
    // The strip stays hidden until Start finds a scalable recipe.
    hide();
}

void ServingsBar::Start(const RecipeScaling& scaling)
{
    // A yield of 0 or less gives a base of 1, so the value is the factor itself.
    base_ = scaling.yield > 0 ? scaling.yield : 1;
    label_->setText(scaling.yield > 0 ? "&Servings:" : "&Scale:");
    field_->setToolTip(scaling.yield > 0 ? "The servings wanted, such as 6 or 1 1/2. Up and Down change them."
                                         : "What the amounts are multiplied by, such as 2 or 1/2.");
    // value_ is set before SetValue, so starting a recipe counts as no change and emits no
    // scaleChanged.
    value_ = base_;
    SetValue(base_);
    setVisible(scaling.scalable);
}

void ServingsBar::SetValue(double value)
{
    value = std::clamp(value, base_ * least_scale, base_ * most_scale);
    // The 1e-9 tolerances absorb rounding in base_*factor, so a value a hair off is treated as
    // equal.
    const bool changed = std::fabs(value - value_) > 1e-9;
    value_ = value;
    field_->setText(QString::fromStdString(servings_text(value_)));
    minus_->setEnabled(value_ > base_ * least_scale + 1e-9);
    plus_->setEnabled(value_ < base_ * most_scale - 1e-9);
    for (const Factor& factor : factors_)
        factor.button->setChecked(std::fabs(scale() - factor.factor) < 1e-9);
    if (changed)
        emit scaleChanged(scale());
}

void ServingsBar::Step(int direction)
{
    // Going up, a value below 1 doubles up to 1, and any other value goes to the next whole
    // number: 0.3 becomes 0.6, 0.75 becomes 1, and 2.5 becomes 3. Going down, a value above 1 goes
    // to the next lower whole number and any other value halves: 2.5 and 3 both become 2, and 1
    // becomes 0.5.
    if (direction > 0)
        SetValue(value_ < 1 ? std::min(1.0, value_ * 2) : std::floor(value_ + 1e-9) + 1);
    else
        SetValue(value_ > 1 + 1e-9 ? std::ceil(value_ - 1e-9) - 1 : value_ / 2);
}

void ServingsBar::TakeTypedValue()
{
    const std::string typed = field_->text().trimmed().toStdString();
    Quantity quantity;
    // The text is taken only when read_amount's result equals its whole length, the amount is a
    // single value (low equals high, not a range), and it is above 0.
    if (!typed.empty() && read_amount(typed, quantity) == typed.size() && quantity.low == quantity.high &&
        quantity.low > 0) {
        // SetValue still clamps the value. For example, 1000 typed for a yield of 4 becomes 400.
        SetValue(quantity.low);
        return;
    }
    // A rejected text is replaced by the current value, and a tip below the field says what is
    // expected.
    field_->setText(QString::fromStdString(servings_text(value_)));
    QToolTip::showText(field_->mapToGlobal(QPoint(0, field_->height())),
                       "Type a number above 0, such as 6 or 1 1/2.", field_);
}

bool ServingsBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == field_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            Step(key == Qt::Key_Up ? 1 : -1);
            // Returning true keeps Up and Down from reaching the line edit.
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}
