#include "SearchWordsPanel.h"

#include "AppFonts.h"
#include "ByteItems.h"
#include "WidgetLook.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>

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
    for (const auto& spec : view_buttons) {
        QToolButton* button = look::make_button(spec.name, spec.text, spec.hint, this);
        button->setFixedSize(58, 22);
        connect(button, &QToolButton::clicked, spec.action, &QAction::trigger);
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
    for (const auto& spec : glyph_buttons) {
        QToolButton* button = look::make_button(spec.name, "", spec.hint, this);
        button->setIcon(QIcon(QString(":/pictures/glyphs/%1.png").arg(spec.glyph)));
        button->setAutoRaise(false);
        button->setFixedSize(24, 24);
        connect(button, &QToolButton::clicked, spec.action, &QAction::trigger);
        glyph_column->addWidget(button);
    }
    glyph_column->addStretch();
    layout->addLayout(glyph_column);

    lbContains = new QListWidget(this);
    lbContains->setObjectName("lbContains");
    lbContains->setToolTip("List of search words.");
    lbContains->setFont(mono_font(13, true));
    look::set_colour(lbContains, QPalette::Base, look::yellow);
    look::set_colour(lbContains, QPalette::Text, look::navy);
    lbContains->setFixedWidth(128);
    layout->addWidget(lbContains);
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
    lbContains->insertItem(0, bytes_item(word));
}

bool SearchWordsPanel::RemoveSelected()
{
    const QList<QListWidgetItem*> selected = lbContains->selectedItems();
    if (selected.isEmpty())
        return false;
    delete selected.first();
    return true;
}

void SearchWordsPanel::Clear()
{
    lbContains->clear();
}
