// The search words at the top left: the view buttons (All, Search, Best),
// the buttons that add, remove and clear words, the search field and the
// yellow list of words, which is the only place the words are kept. Beside
// each word, once known, the number of recipes of the open book it is in.
#pragma once

#include "array.h"
#include "zstring.h"

#include <QWidget>

#include <vector>

class QAction;
class QListWidget;
class SearchField;

class SearchWordsPanel : public QWidget {
    Q_OBJECT
public:
    // The role of a word's row that holds its count, when known.
    static constexpr int count_role = Qt::UserRole + 1;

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
    SearchField* field() const { return ebSearch; }

    // Shows the counts of the words (any listed word among them).
    void SetCounts(const Array<zstring>& words, const std::vector<unsigned>& counts);
    // The counts are for a book or options that changed.
    void ClearCounts();
    // The listed words whose count is not known, each once.
    Array<zstring> words_without_count() const;

private:
    SearchField* ebSearch;
    QListWidget* lbContains;
};
