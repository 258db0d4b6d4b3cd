/*
 * Builds the search words panel from three columns: view buttons, glyph buttons, and the word
 * field above the word list. The list's items are the only store of the words, and bytes_item and
 * item_bytes carry each word's bytes in and out of an item. The buttons only trigger the actions
 * handed in. A count shown beside a word lives in its item's count_role data: SetCounts fills it
 * from a search, ClearCounts drops it, Add copies it onto a word listed again, and
 * words_without_count lists the words still lacking one. CountedWordDelegate paints that count.
 */
#include "SearchWordsPanel.h"

#include "AppFonts.h"
#include "ByteItems.h"
#include "SearchField.h"
#include "WidgetLook.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The field's and the words' width as described, and the widest they grow
// to, in letters of the words' font.
constexpr int least_width = 128;
// The maximum width is widest_letters times the list font's average letter width. For example, a
// 7-pixel average gives 280 pixels.
constexpr int widest_letters = 40;

// Paints each word with its count at the right, the word shortened to
// leave room for it.
class CountedWordDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // An item without count data is painted the usual way, over the full row.
        const QVariant count = index.data(SearchWordsPanel::count_role);
        if (!count.isValid()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        const QString number = QString::number(count.toUInt());
        // The room is the number's width plus 6 pixels, and the word's rect is narrowed by it so
        // the word is cut short before the number. For example, a count "12" that is 14 pixels
        // wide leaves 20 pixels of room.
        const int room = option.fontMetrics.horizontalAdvance(number) + 6;
        QStyleOptionViewItem word_option = option;
        word_option.rect.setRight(option.rect.right() - room);
        QStyledItemDelegate::paint(painter, word_option, index);

        // The count's ink follows the selection state so it reads on the highlight, and an alpha
        // of 170 of 255 makes it fainter than the word.
        QColor ink = option.palette.color(option.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                                : QPalette::Text);
        ink.setAlpha(170);
        painter->save();
        painter->setFont(option.font);
        painter->setPen(ink);
        // The count's rect is the room less 3 pixels, so the right-aligned number ends 3 pixels in
        // from the row's edge.
        const QRect count_rect(option.rect.right() - room, option.rect.top(), room - 3, option.rect.height());
        painter->drawText(count_rect, Qt::AlignRight | Qt::AlignVCenter, number);
        painter->restore();
    }
};

}  // namespace

SearchWordsPanel::SearchWordsPanel(const Actions& actions, QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);

    auto* view_column = new QVBoxLayout;
    view_column->setSpacing(1);
    auto* Label1 = new QLabel("View", this);
    Label1->setObjectName("Label1");
    Label1->setAlignment(Qt::AlignCenter);
    view_column->addWidget(Label1);
    const struct {
        const char* name;
        const char* text;
        const char* hint;
        QAction* action;
    } view_buttons[] = {
        {"spbtnAll", "All", "Show all.", actions.all},
        {"spbtnSearch", "Search", "Search.", actions.search},
        {"spbtnBest", "Best", "Show favorites.", actions.best},
    };
    // Each tooltip gets the action's shortcut as it stands when the panel is built.
    for (const auto& entry : view_buttons) {
        QToolButton* button = look::make_button(entry.name, entry.text, "", this);
        button->setToolTip(look::with_key(entry.hint, entry.action->shortcut()));
        button->setFixedSize(58, 22);
        // A click triggers the action, so the button and the action's shortcut end in the same
        // handler.
        connect(button, &QToolButton::clicked, entry.action, &QAction::trigger);
        view_column->addWidget(button);
    }
    view_column->addStretch();
    layout->addLayout(view_column);

    auto* glyph_column = new QVBoxLayout;
    glyph_column->setSpacing(2);
    const struct {
        const char* name;
        const char* hint;
        const char* glyph;
        QAction* action;
    } glyph_buttons[] = {
        {"BitBtn1", "Add new search word.", "add", actions.add},
        {"BitBtn2", "Remove selected word from search.", "remove", actions.remove},
        {"BitBtn3", "Empty search.", "empty", actions.empty},
    };
    for (const auto& entry : glyph_buttons) {
        QToolButton* button = look::make_button(entry.name, "", entry.hint, this);
        // The icon is read from the resources by glyph name, for example
        // ":/pictures/glyphs/add.png".
        button->setIcon(QIcon(QString(":/pictures/glyphs/%1.png").arg(entry.glyph)));
        button->setAutoRaise(false);
        button->setFixedSize(24, 24);
        connect(button, &QToolButton::clicked, entry.action, &QAction::trigger);
        glyph_column->addWidget(button);
    }
    glyph_column->addStretch();
    layout->addLayout(glyph_column);

    // The field and the words start 128 wide, as described, and grow with
    // the window up to room for a long search.
    auto* word_column = new QVBoxLayout;
    word_column->setSpacing(2);
    ebSearch = new SearchField(this);
    word_column->addWidget(ebSearch);
    lbContains = new QListWidget(this);
    lbContains->setObjectName("lbContains");
    lbContains->setToolTip("List of search words.");
    lbContains->setFont(mono_font(13, true));
    look::set_colour(lbContains, QPalette::Base, look::yellow);
    look::set_colour(lbContains, QPalette::Text, look::navy);
    lbContains->setItemDelegate(new CountedWordDelegate(lbContains));
    word_column->addWidget(lbContains, 1);
    // The limit is computed once, from the font set on the list just above.
    const int widest = QFontMetrics(lbContains->font()).averageCharWidth() * widest_letters;
    for (QWidget* grows : {static_cast<QWidget*>(ebSearch), static_cast<QWidget*>(lbContains)}) {
        grows->setMinimumWidth(least_width);
        // The std::max keeps the maximum from falling below the 128-pixel minimum when the font is
        // narrow.
        grows->setMaximumWidth(std::max(least_width, widest));
        grows->setSizePolicy(QSizePolicy::Expanding, grows->sizePolicy().verticalPolicy());
    }
    layout->addLayout(word_column, 1);
}

Array<zstring> SearchWordsPanel::words() const
{
    Array<zstring> words;
    for (int n = 0; n < lbContains->count(); ++n)
        words.append(item_bytes(lbContains->item(n)));
    return words;
}

void SearchWordsPanel::Add(const zstring& word)
{
    // The new item goes to the top. If an item with the same bytes is already listed, the first
    // one found lends its count, so the count shows at once. Duplicates are not merged.
    QListWidgetItem* item = bytes_item(word);
    // The same word listed before has its count already.
    for (int n = 0; n < lbContains->count(); ++n)
        if (item_bytes(lbContains->item(n)) == word) {
            item->setData(count_role, lbContains->item(n)->data(count_role));
            break;
        }
    lbContains->insertItem(0, item);
}

bool SearchWordsPanel::RemoveSelected()
{
    const QList<QListWidgetItem*> selected = lbContains->selectedItems();
    if (selected.isEmpty())
        return false;
    // Only the first selected item is removed. Deleting a QListWidgetItem takes it out of its
    // list.
    delete selected.first();
    return true;
}

void SearchWordsPanel::Clear()
{
    lbContains->clear();
}

void SearchWordsPanel::SetCounts(const Array<zstring>& words, const std::vector<unsigned>& counts)
{
    // Each item is matched by its bytes against words. Its count comes from the same index in
    // counts, and the search stops at the shorter of the two. For example, with words {egg, milk}
    // and counts {3}, the milk item keeps its old count. Items whose word is absent from words are
    // left as they are.
    for (int n = 0; n < lbContains->count(); ++n) {
        QListWidgetItem* item = lbContains->item(n);
        const zstring word = item_bytes(item);
        for (unsigned w = 0; w < words.count() && w < counts.size(); ++w)
            if (words[w] == word) {
                item->setData(count_role, counts[w]);
                break;
            }
    }
}

void SearchWordsPanel::ClearCounts()
{
    for (int n = 0; n < lbContains->count(); ++n)
        lbContains->item(n)->setData(count_role, QVariant());
}

Array<zstring> SearchWordsPanel::words_without_count() const
{
    Array<zstring> missing;
    // Each word without a count is reported once, in list order, even when it is listed twice. The
    // check against missing is linear, so the loop is quadratic in the number of words.
    for (int n = 0; n < lbContains->count(); ++n) {
        const QListWidgetItem* item = lbContains->item(n);
        const zstring word = item_bytes(item);
        if (!item->data(count_role).isValid()
            && std::none_of(missing.begin(), missing.end(), [&](const zstring& known) { return known == word; }))
            missing.append(word);
    }
    return missing;
}
