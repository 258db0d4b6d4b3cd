#include "OpenBook.h"

#include "Listing.h"

#include "Maintenance.h"
#include "RecordPage.h"

#include <algorithm>

OpenBook::OpenBook(const zstring& program_dir, QObject* parent)
    : QObject(parent)
    , program_dir_(program_dir)
    , background_(book_.records())
{
    connect(&background_, &BackgroundSearch::finished, this, &OpenBook::searched);
}

OpenBook::~OpenBook() = default;

zstring OpenBook::page(unsigned position) const
{
    NameTaggedRecord shown(book_.record(position));
    std::vector<zstring> words;
    auto add = [&words](const std::vector<zstring>* more) {
        if (more)
            for (const zstring& word : *more)
                if (std::find(words.begin(), words.end(), word) == words.end())
                    words.push_back(word);
    };
    add(search_marks_.words_of(position));
    if (shown_search_)
        add(shown_search_->marks.words_of(position));
    if (found_ && found_->position == position)
        add(&found_->words);
    HighlightWords(shown, words);
    return RecordToHtml(shown);
}

void OpenBook::RecordsChanging()
{
    found_.reset();
    background_.Stop();
    CancelSearch();
}

void OpenBook::SearchInBackground(BackgroundSearch::Request request)
{
    background_.Start(std::move(request));
}

void OpenBook::ShowSearchMarks(std::shared_ptr<const BackgroundSearch::Result> result)
{
    shown_search_ = std::move(result);
}

void OpenBook::CancelSearch()
{
    background_.Cancel();
    shown_search_.reset();
}

bool OpenBook::shows_favorite(unsigned position) const
{
    std::string_view mark;
    return book_.record_marks()[position].value(favorite_mark_key, mark) && !mark.empty() && mark[0] == '1';
}

bool OpenBook::Open(const zstring& title)
{
    BookDatabase found;
    if (!DefaultFolderLibrary(program_dir_).FindBook(title, found))
        return false;
    found.Load();
    RecordsChanging();
    ForgetUndo();
    book_ = std::move(found);
    search_marks_ = SearchMarks();
    emit replaced();
    return true;
}

void OpenBook::Start(const BookDatabase& named)
{
    BookDatabase book;
    book.set_title(named.title());
    book.set_icon_number(named.icon_number());
    book.set_file_name(named.file_name());
    RecordsChanging();
    ForgetUndo();
    book_ = std::move(book);
    search_marks_ = SearchMarks();
    emit replaced();
}

void OpenBook::Append(const NameTaggedRecord& record)
{
    RecordsChanging();
    ForgetUndo();
    book_.records().append(record);
    emit appended(book_.record_count() - 1);
}

std::vector<unsigned> OpenBook::Listed(TitleFilter filter, const Array<zstring>& words, const SearchOptions& options,
                                       std::vector<unsigned>* counts)
{
    // The searches in the background are for a listing that is gone now.
    CancelSearch();
    found_.reset();
    Listing listing;
    if (filter == filter_search)
        listing = Listing::Words(words, options);
    else if (filter == filter_best)
        listing = Listing(ListingKind::favorites);
    else if (filter == filter_selected)
        listing = Listing(ListingKind::selection);
    return ListRecords(book_, listing, &search_marks_, counts);
}

void OpenBook::MarkFound(unsigned position, std::vector<zstring> words)
{
    found_ = Found{position, std::move(words)};
}

bool OpenBook::SetFavorite(unsigned position, const char* mark)
{
    ForgetUndo();
    book_.SetMark(position, favorite_mark_key, mark);
    return book_.WriteFavorites();
}

bool OpenBook::RandomSelect(long wanted)
{
    ForgetUndo();
    return ::RandomSelect(book_, wanted);
}

void OpenBook::Changed()
{
    search_marks_ = SearchMarks();
    emit replaced();
}

bool OpenBook::DeleteRecord(unsigned position, zstring& title, zstring& message)
{
    RecordsChanging();
    BookSnapshot before;
    const bool kept = before.Take(book_.file_name());
    if (!DeleteRecordAndSave(book_, position, title, message))
        return false;
    KeepForUndo(kept ? "Delete Record" : nullptr, std::move(before));
    Changed();
    return true;
}

bool OpenBook::RemoveDuplicates(std::ostream& report, unsigned& count, zstring& message)
{
    RecordsChanging();
    BookSnapshot before;
    const bool kept = before.Take(book_.file_name());
    if (!RemoveDuplicatesAndSave(book_, count, report, message))
        return false;
    KeepForUndo(kept ? "Remove Duplicates" : nullptr, std::move(before));
    Changed();
    return true;
}

void OpenBook::KeepForUndo(const char* name, BookSnapshot before)
{
    undo_ = std::move(before);
    undo_name_ = name ? zstring(name) : zstring();
    emit undoChanged();
}

void OpenBook::ForgetUndo()
{
    if (undo_name_.empty())
        return;
    undo_ = BookSnapshot();
    undo_name_ = zstring();
    emit undoChanged();
}

bool OpenBook::Undo(zstring& message)
{
    if (undo_name_.empty())
        return false;
    RecordsChanging();
    if (!undo_.Restore(message))
        return false;
    BookDatabase restored;
    restored.set_title(book_.title());
    restored.set_icon_number(book_.icon_number());
    restored.set_file_name(book_.file_name());
    restored.Load();
    book_ = std::move(restored);
    ForgetUndo();
    Changed();
    return true;
}
