/*
 * Fills the category drop-down from the open book's category counts and turns the user's choices
 * into signals. Row 0 is "All"; each later row keeps its category's raw bytes under name_role, so
 * a name that is not UTF-8 comes back intact. chosen_row_ records the last choice apart from the
 * combo's current index, and Refill uses it to keep that category chosen. RefillSoon folds bursts
 * of calls into one Refill through a single-shot timer.
 */
#include "CategoryPanel.h"

#include "AppFonts.h"
#include "Listing.h"
#include "OpenBook.h"
#include "RecordText.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>

namespace {

constexpr int name_role = Qt::UserRole + 1;
// How long the counts wait for the records an import adds.
constexpr int refill_delay_ms = 300;

// Copies the stored bytes by their size, so non-UTF-8 bytes come back whole.
zstring row_name(const QComboBox& box, int row)
{
    const QByteArray bytes = box.itemData(row, name_role).toByteArray();
    return zstring(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

}  // namespace

CategoryPanel::CategoryPanel(const OpenBook& book, QWidget* parent)
    : QWidget(parent)
    , book_(book)
    , refill_timer_(new QTimer(this))
{
    // Single-shot and restarted by each RefillSoon call, so a run of calls ends in one Refill 300
    // ms after the last.
    refill_timer_->setSingleShot(true);
    refill_timer_->setInterval(refill_delay_ms);
    connect(refill_timer_, &QTimer::timeout, this, &CategoryPanel::Refill);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    auto* label = new QLabel("Category:", this);
    layout->addWidget(label);
    cbCategory = new QComboBox(this);
    cbCategory->setObjectName("cbCategory");
    cbCategory->setToolTip("List the recipes of one category.");
    cbCategory->setFont(sans_font(12, true));
    // A list that scrolls, not one that covers the screen: a book may
    // have hundreds of categories.
    cbCategory->setStyleSheet("QComboBox { combobox-popup: 0; }");
    cbCategory->setMaxVisibleItems(24);
    cbCategory->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cbCategory->setMinimumContentsLength(16);
    label->setBuddy(cbCategory);
    layout->addWidget(cbCategory, 1);
    // Activated, not changed: choosing the chosen row again counts too.
    connect(cbCategory, qOverload<int>(&QComboBox::activated), this, &CategoryPanel::Chosen);
    hide();
}

void CategoryPanel::Refill()
{
    // Stopped so that a pending delayed refill does not repeat this one.
    refill_timer_->stop();
    // Read before clear(), which drops the rows holding the stored name.
    const zstring was_chosen = chosen();
    const std::vector<CategoryCount> counts = book_.categories().counts();
    cbCategory->clear();
    cbCategory->addItem("All");
    chosen_row_ = 0;
    for (const CategoryCount& category : counts) {
        cbCategory->addItem(QString("%1 (%2)").arg(display_text(category.name)).arg(category.count));
        cbCategory->setItemData(cbCategory->count() - 1, QByteArray::fromStdString(category.name.str()),
                                name_role);
        if (!was_chosen.empty() && category.name == was_chosen)
            chosen_row_ = cbCategory->count() - 1;
    }
    cbCategory->setCurrentIndex(chosen_row_);
    // Hidden when the book has no categories and only "All" would be left.
    setVisible(!counts.empty());
}

zstring CategoryPanel::chosen() const
{
    return chosen_row_ > 0 ? row_name(*cbCategory, chosen_row_) : zstring();
}

void CategoryPanel::RefillSoon()
{
    refill_timer_->start();
}

void CategoryPanel::ShowAll()
{
    chosen_row_ = 0;
    cbCategory->setCurrentIndex(0);
}

bool CategoryPanel::Open()
{
    if (category_count() == 0)
        return false;
    cbCategory->setFocus(Qt::ShortcutFocusReason);
    cbCategory->showPopup();
    return true;
}

int CategoryPanel::category_count() const
{
    // The combo's row count minus the "All" row, never below zero.
    return std::max(0, cbCategory->count() - 1);
}

void CategoryPanel::Chosen(int row)
{
    // Row 0, or the chosen row picked again, returns to All: choosing row 3 twice emits
    // categoryChosen and then allChosen.
    if (row <= 0 || row == chosen_row_) {
        ShowAll();
        emit allChosen();
        return;
    }
    chosen_row_ = row;
    emit categoryChosen(row_name(*cbCategory, row));
}
