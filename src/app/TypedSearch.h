// The searches of the open book that run off the window's thread: what the
// user types in the search field, and the counts beside the listed words.
// Typing narrows what was listed when it began (all, favourites, a category,
// a search of the listed words) to the recipes that hold every typed word;
// going back lists that again. Whether an outcome is still wanted is decided
// here alone: a typed search's only while it is the newest one wanted, and
// any search's only while the records are those it read.
#pragma once

#include "BackgroundSearch.h"

#include <QColor>
#include <QObject>

#include <memory>
#include <optional>
#include <vector>

class OpenBook;
class QTimer;
class TitlePanel;

class TypedSearch : public QObject {
    Q_OBJECT
public:
    // How the typing ends.
    enum class Ending {
        go_back,   // the listing from before the typing returns
        replaced,  // another listing takes the title list; no typed search is wanted
        kept,      // the typed listing stays, the newest search's when it comes
    };

    TypedSearch(OpenBook& book, TitlePanel& titles, QObject* parent = nullptr);

    // The field's text changed. The first change keeps what is listed, to
    // narrow and to go back to; empty text goes back to it.
    void Type(const zstring& text);
    void End(Ending ending);
    bool typing() const { return before_.has_value(); }
    // How words are looked for; a typed search follows at once.
    void SetOptions(const SearchOptions& options);
    // Counts each word in the whole book.
    void Count(const Array<zstring>& words);

    // The words of typed text: its pieces between blanks.
    static Array<zstring> typed_words(const zstring& text);

signals:
    // The typing began: the listing on show is the one it narrows.
    void began();
    // The newest typed search is listed; shown_kept when the recipe on show
    // is listed still and stays on show.
    void listed(bool shown_kept);
    // The listing from before the typing is back in the title list.
    void wentBack();
    // How many recipes of the book hold each word.
    void counted(const Array<zstring>& words, const std::vector<unsigned>& counts);
    // Records were added (an import) and have paused: the counts the
    // window shows are to be asked for again.
    void countsWanted();

private:
    void Search();
    // Starts a search with the next serial, which it returns.
    unsigned Start(BackgroundSearch::Request request);
    void Finished(std::shared_ptr<const BackgroundSearch::Result> result);
    void List(const std::vector<unsigned>& positions);
    void RecordsChanged();

    OpenBook& book_;
    TitlePanel& titles_;
    SearchOptions options_;
    zstring text_;
    // What was listed when the typing began, in the order shown.
    struct Before {
        std::vector<unsigned> positions;
        QColor colour;
        bool has_shown = false;
        unsigned shown = 0;
    };
    std::optional<Before> before_;
    // The positions of before_, shared with the searches; made anew after
    // records are added.
    std::shared_ptr<const std::vector<unsigned>> within_;
    unsigned next_serial_ = 1;
    // The newest typed search; 0 when none is wanted.
    unsigned typed_serial_ = 0;
    // Searches started before this serial read records that changed since.
    unsigned first_current_serial_ = 1;
    QTimer* counts_timer_;
};
