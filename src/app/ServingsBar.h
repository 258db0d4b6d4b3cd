// The servings of the shown recipe, in a strip above its page: a field for
// the servings wanted between − and +, and ×½ ×1 ×2 ×3 of the recipe's own
// yield. A recipe without a yield number is scaled by a factor in the field
// instead. Shown only for a recipe whose ingredients have amounts.
#pragma once

#include "RecipeView.h"

#include <QFrame>

class QLabel;
class QLineEdit;
class QToolButton;

class ServingsBar : public QFrame {
    Q_OBJECT
public:
    explicit ServingsBar(QWidget* parent = nullptr);

    // Starts at the recipe's own yield (scale 1), shown when it can be
    // scaled, hidden when not.
    void Start(const RecipeScaling& scaling);
    // What the amounts are multiplied by.
    double scale() const { return value_ / base_; }

signals:
    void scaleChanged(double scale);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Shows the servings wanted (or the factor) and says the scale when it
    // changed.
    void SetValue(double value);
    // − and +: one serving less or more; below one serving, halves.
    void Step(int direction);
    // The field's text, once editing ends: taken when it is an amount,
    // else the field shows the value again.
    void TakeTypedValue();

    // The recipe's yield; 1 when it gives none, so the value is the factor.
    double base_ = 1;
    double value_ = 1;
    QLabel* label_;
    QLineEdit* field_;
    QToolButton* minus_;
    QToolButton* plus_;
    struct Factor {
        double factor;
        QToolButton* button;
    };
    std::vector<Factor> factors_;
};
