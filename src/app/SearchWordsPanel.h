// The search words at the top left: the view buttons (All, Search, Best),
// the buttons that add, remove and clear words, and the yellow list of
// words, which is the only place the words are kept.
#pragma once

#include "array.h"
#include "zstring.h"

#include <QWidget>

class QAction;
class QListWidget;

class SearchWordsPanel : public QWidget {
    Q_OBJECT
public:
    // The actions the panel's buttons trigger.
    struct Actions {
        QAction* all;
        QAction* search;
        QAction* best;
        QAction* add;
        QAction* remove;
        QAction* empty;
    };

    explicit SearchWordsPanel(const Actions& actions, QWidget* parent = nullptr);

    // The words, top first.
    Array<zstring> words() const;
    // Puts a word at the top of the list.
    void Add(const zstring& word);
    // False when no word is selected.
    bool RemoveSelected();
    void Clear();

private:
    QListWidget* lbContains;
};
