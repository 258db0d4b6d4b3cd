/*
 * Runs the typed search and the word counts through OpenBook's background search and decides which
 * outcomes reach the title list. Type takes a snapshot of the listing, its colour and the shown
 * recipe at the first keystroke, and every keystroke after that starts a search limited to the
 * snapshot; End either restores the snapshot or leaves the typed listing. Each search carries a
 * serial: Finished drops outcomes started before the last change of the records and lists only the
 * one whose serial is typed_serial_. Appended records join the snapshot and restart a timer that
 * asks for fresh counts.
 */
#include "TypedSearch.h"

#include "OpenBook.h"
#include "TitlePanel.h"

#include <QTimer>

namespace {

// How long the counts wait for the next record an import adds.
constexpr int counts_delay_ms = 300;

bool is_blank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

}  // namespace

TypedSearch::TypedSearch(OpenBook& book, TitlePanel& titles, QObject* parent)
    : QObject(parent)
    , book_(book)
    , titles_(titles)
    , counts_timer_(new QTimer(this))
{
    // Each appended record restarts the single-shot timer, so countsWanted fires once, 300 ms
    // after the last record of an import; records coming 100 ms apart give a single signal.
    counts_timer_->setSingleShot(true);
    counts_timer_->setInterval(counts_delay_ms);
    connect(counts_timer_, &QTimer::timeout, this, &TypedSearch::countsWanted);
    connect(&book_, &OpenBook::searched, this, &TypedSearch::Finished);
    connect(&book_, &OpenBook::replaced, this, &TypedSearch::RecordsChanged);
    connect(&book_, &OpenBook::readAgain, this, &TypedSearch::RecordsChanged);
    connect(&book_, &OpenBook::appended, this, [this](unsigned position) {
        RecordsChanged();
        // Going back lists the new record too.
        if (before_) {
            before_->positions.push_back(position);
            // Running searches hold the old shared list, so the next Search builds a new one that
            // includes the added position instead of changing theirs.
            within_.reset();
        }
        counts_timer_->start();
    });
}

Array<zstring> TypedSearch::typed_words(const zstring& text)
{
    // Only space, tab, newline and carriage return separate words: "  egg\tflour " gives "egg" and
    // "flour", while empty or all-blank text gives no words.
    Array<zstring> words;
    const std::string& bytes = text.str();
    std::size_t at = 0;
    while (at < bytes.size()) {
        while (at < bytes.size() && is_blank(bytes[at]))
            ++at;
        std::size_t end = at;
        while (end < bytes.size() && !is_blank(bytes[end]))
            ++end;
        if (end > at)
            words.append(zstring(bytes.substr(at, end - at)));
        at = end;
    }
    return words;
}

void TypedSearch::Type(const zstring& text)
{
    if (text.empty()) {
        End(Ending::go_back);
        return;
    }
    if (!before_) {
        // The snapshot is taken only while no typing is under way, so later keystrokes keep
        // narrowing what was listed at the start.
        Before before{titles_.listed_positions(), titles_.colour()};
        before.has_shown = titles_.selected_position(before.shown);
        before_ = std::move(before);
        within_.reset();
        emit began();
    }
    text_ = text;
    Search();
}

void TypedSearch::Search()
{
    if (!within_)
        within_ = std::make_shared<const std::vector<unsigned>>(before_->positions);
    const Array<zstring> words = typed_words(text_);
    if (words.count() == 0) {
        // Only blanks: nothing narrows the listing yet.
        typed_serial_ = 0;
        book_.CancelSearch();
        List(*within_);
        return;
    }
    // The second option is always true here: a typed search keeps only recipes holding every word,
    // whatever the match-all setting is.
    typed_serial_ = Start({0, words, {options_.match_case, true}, true, within_});
}

unsigned TypedSearch::Start(BackgroundSearch::Request request)
{
    // next_serial_ starts at 1, so 0 is never handed out and can stand for "none wanted".
    request.serial = next_serial_++;
    const unsigned serial = request.serial;
    book_.SearchInBackground(std::move(request));
    return serial;
}

void TypedSearch::End(Ending ending)
{
    // With kept, typed_serial_ survives, so the newest typed outcome still lists when it arrives.
    if (ending != Ending::kept)
        typed_serial_ = 0;
    text_ = zstring();
    if (!before_)
        return;
    Before before = std::move(*before_);
    before_.reset();
    within_.reset();
    if (ending != Ending::go_back)
        return;
    book_.CancelSearch();
    // The recipe read now stays on show when it is listed; else the one
    // from before the typing.
    unsigned shown = 0;
    const bool has_shown = titles_.selected_position(shown);
    titles_.List(std::move(before.positions));
    titles_.SetColour(before.colour);
    // The recipe shown now wins if the restored listing holds it; otherwise the recipe from before
    // the typing is selected again, when there was one.
    if (!(has_shown && titles_.Select(shown)) && before.has_shown)
        titles_.Select(before.shown);
    emit wentBack();
}

void TypedSearch::SetOptions(const SearchOptions& options)
{
    options_ = options;
    if (before_)
        Search();
}

void TypedSearch::Count(const Array<zstring>& words)
{
    // Without a listing or a limit the whole book is counted, and because typed_serial_ is not
    // set, the outcome never lists.
    if (words.count() > 0)
        Start({0, words, options_, false, nullptr});
}

void TypedSearch::Finished(std::shared_ptr<const BackgroundSearch::Result> result)
{
    const BackgroundSearch::Request& request = result->request;
    if (request.serial < first_current_serial_)
        return;
    // Counts taken under a different case rule from the current one are not shown.
    if (request.options.match_case == options_.match_case)
        emit counted(request.words, result->outcome.counts);
    if (request.listing && request.serial == typed_serial_) {
        book_.ShowSearchMarks(result);
        List(result->outcome.listed);
    }
}

void TypedSearch::List(const std::vector<unsigned>& positions)
{
    unsigned shown = 0;
    const bool has_shown = titles_.selected_position(shown);
    titles_.List(positions);
    emit listed(has_shown && titles_.Select(shown));
}

void TypedSearch::RecordsChanged()
{
    // Every search started so far has a serial below next_serial_, so all of them become stale,
    // while searches started later do not.
    first_current_serial_ = next_serial_;
}
