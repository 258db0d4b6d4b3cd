#include "TitlePanel.h"

#include "AppFonts.h"
#include "OpenBook.h"
#include "TitleListModel.h"
#include "WidgetLook.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QListView>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// A column of the title list is as wide as a title of this many letters.
constexpr int title_letters = 32;

// Titles in rows of several take their whole cell before they are
// shortened; a list of one title a row sizes them as always.
class CellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        const auto* view = qobject_cast<const QListView*>(parent());
        if (view && view->isWrapping())
            size.setWidth(view->gridSize().width());
        return size;
    }
};

}  // namespace

TitlePanel::TitlePanel(const OpenBook& book, QWidget* parent)
    : QWidget(parent)
    , book_(book)
    , add_timer_(new QTimer(this))
    , titles_(new TitleListModel(book, this))
{
    add_timer_->setSingleShot(true);
    add_timer_->setInterval(100);
    connect(add_timer_, &QTimer::timeout, this, &TitlePanel::AddWaitingRows);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    lvTitles = new QListView(this);
    lvTitles->setObjectName("lvTitles");
    lvTitles->setToolTip("Recipes available in the book.");
    lvTitles->setFont(sans_font(12, true));
    look::set_colour(lvTitles, QPalette::Text, Qt::black);
    lvTitles->setModel(titles_);
    lvTitles->setSelectionMode(QAbstractItemView::SingleSelection);
    lvTitles->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvTitles->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvTitles->setUniformItemSizes(true);
    lvTitles->setItemDelegate(new CellDelegate(lvTitles));
    lvTitles->setIconSize(QSize(TitleListModel::mark_size, TitleListModel::mark_size));
    lvTitles->setBatchSize(5000);
    lvTitles->setContextMenuPolicy(Qt::CustomContextMenu);
    lvTitles->viewport()->installEventFilter(this);
    lvTitles->installEventFilter(this);
    layout->addWidget(lvTitles);

    connect(lvTitles, &QListView::clicked, this, &TitlePanel::titleChosen);
    connect(lvTitles->selectionModel(), &QItemSelectionModel::selectionChanged, this, &TitlePanel::selectionChanged);
    connect(titles_, &QAbstractItemModel::modelReset, this, &TitlePanel::selectionChanged);
    // Arrow keys select another title too; the page follows the selection.
    // A current row without a selection (the list taking the focus after a
    // new listing) is no title being chosen, and the start page stays.
    connect(lvTitles->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (lvTitles->selectionModel()->hasSelection() && QApplication::mouseButtons() == Qt::NoButton)
            emit titleChosen();
    });
    connect(lvTitles, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // The menu acts on the title under it, so that title is shown first,
        // as a click would show it.
        // (A right button press has selected it already, without showing it.)
        const QModelIndex under = lvTitles->indexAt(at);
        if (under.isValid()) {
            if (!lvTitles->selectionModel()->isSelected(under))
                lvTitles->setCurrentIndex(under);
            emit titleChosen();
        }
        emit menuRequested(lvTitles->viewport()->mapToGlobal(at));
    });
}

bool TitlePanel::eventFilter(QObject* watched, QEvent* event)
{
    // Queued: the view handles the click first, so the row under it is selected.
    if (watched == lvTitles->viewport() && event->type() == QEvent::MouseButtonDblClick)
        QMetaObject::invokeMethod(this, &TitlePanel::exportRequested, Qt::QueuedConnection);
    if (watched == lvTitles && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
        emit escapePressed();
    if (watched == lvTitles && (event->type() == QEvent::Resize || event->type() == QEvent::FontChange))
        ArrangeColumns();
    return QWidget::eventFilter(watched, event);
}

void TitlePanel::ArrangeColumns()
{
    // The room a vertical scroll bar leaves, whether one shows or not, so
    // that the bar coming and going never changes the number of columns.
    const int room = lvTitles->contentsRect().width() - style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, lvTitles);
    const int columns = std::max(1, room / (lvTitles->fontMetrics().averageCharWidth() * title_letters));
    if (columns == 1) {
        if (lvTitles->isWrapping()) {
            lvTitles->setGridSize(QSize());
            lvTitles->setWrapping(false);
            lvTitles->setFlow(QListView::TopToBottom);
        }
        return;
    }
    QStyleOptionViewItem row;
    row.initFrom(lvTitles);
    row.font = lvTitles->font();
    row.features = QStyleOptionViewItem::HasDisplay;
    row.text = QStringLiteral("Ag");
    const int height = style()->sizeFromContents(QStyle::CT_ItemViewItem, &row, QSize(), lvTitles).height();
    const QSize cell(room / columns, height);
    if (lvTitles->gridSize() == cell)
        return;
    lvTitles->setFlow(QListView::LeftToRight);
    lvTitles->setWrapping(true);
    lvTitles->setGridSize(cell);
}

void TitlePanel::AddWaitingRows() const
{
    add_timer_->stop();
    if (waiting_rows_.empty())
        return;
    // Rows that keep coming are laid out in one pass: laid out in batches,
    // a long list would start again at every addition and paint nothing.
    lvTitles->setLayoutMode(QListView::SinglePass);
    titles_->Append(waiting_rows_);
    waiting_rows_.clear();
}

void TitlePanel::List(std::vector<unsigned> positions)
{
    waiting_rows_.clear();
    // A new listing is laid out in batches, so that the window answers the
    // next key at once even when the list is long.
    lvTitles->setLayoutMode(QListView::Batched);
    titles_->Assign(std::move(positions));
}

void TitlePanel::Clear()
{
    waiting_rows_.clear();
    titles_->Clear();
}

void TitlePanel::Append(unsigned position)
{
    waiting_rows_.push_back(position);
    if (!add_timer_->isActive())
        add_timer_->start();
}

void TitlePanel::Sort()
{
    AddWaitingRows();
    titles_->Sort();
}

int TitlePanel::row_count() const
{
    AddWaitingRows();
    return titles_->rowCount();
}

bool TitlePanel::has_selection() const
{
    return lvTitles->selectionModel()->hasSelection();
}

bool TitlePanel::selected_position(unsigned& position) const
{
    AddWaitingRows();
    const QModelIndexList selected = lvTitles->selectionModel()->selectedIndexes();
    return !selected.isEmpty() && titles_->position_at(selected.first(), position) && position < book_.count();
}

std::vector<unsigned> TitlePanel::listed_positions() const
{
    AddWaitingRows();
    std::vector<unsigned> positions;
    positions.reserve(titles_->positions().size());
    for (const unsigned position : titles_->positions())
        if (position < book_.count())
            positions.push_back(position);
    return positions;
}

bool TitlePanel::Select(unsigned position)
{
    const std::vector<unsigned>& positions = titles_->positions();
    const auto found = std::find(positions.begin(), positions.end(), position);
    if (found == positions.end())
        return false;
    const QModelIndex index = titles_->index(static_cast<int>(found - positions.begin()), 0);
    lvTitles->setCurrentIndex(index);
    lvTitles->scrollTo(index, QAbstractItemView::PositionAtCenter);
    return true;
}

QColor TitlePanel::colour() const
{
    return lvTitles->palette().color(QPalette::Base);
}

void TitlePanel::SetColour(const QColor& colour)
{
    look::set_colour(lvTitles, QPalette::Base, colour);
}

void TitlePanel::MarkChanged(unsigned position)
{
    AddWaitingRows();
    titles_->MarkChanged(position);
}
