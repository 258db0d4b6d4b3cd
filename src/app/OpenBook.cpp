#include "OpenBook.h"

#include "Maintenance.h"
#include "RecordPage.h"

#include <algorithm>

OpenBook::OpenBook(const zstring& program_dir, QObject* parent)
    : QObject(parent)
    , program_dir_(program_dir)
    , background_(book_.records())
{
    connect(&background_, &BackgroundSearch::finished, this, &OpenBook::SearchFinished);
}

OpenBook::~OpenBook() = default;

std::vector<zstring> OpenBook::marked_words(unsigned position) const
{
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
    return words;
}

zstring OpenBook::page(unsigned position, double scale) const
{
    NameTaggedRecord shown = ScaledRecord(book_.record(position), scale);
    HighlightWords(shown, marked_words(position));
    return RecordToHtml(shown);
}

zstring OpenBook::view_page(unsigned position, double scale) const
{
    return RecipeViewPage(book_.record(position), marked_words(position), scale);
}

const CategoryIndex& OpenBook::categories() const
{
    if (!categories_)
        categories_.emplace(book_);
    return *categories_;
}

void OpenBook::RecordsChanging()
{
    found_.reset();
    categories_.reset();
    background_.Stop();
    CancelSearch();
    first_valid_serial_ = next_serial_;
}

unsigned OpenBook::SearchInBackground(const Array<zstring>& words, const SearchOptions& options, bool listing)
{
    const unsigned serial = next_serial_++;
    if (listing)
        listing_serial_ = serial;
    background_.Start({serial, words, options, listing});
    return serial;
}

void OpenBook::CancelSearch()
{
    background_.Cancel();
    listing_serial_ = 0;
    shown_search_.reset();
}

void OpenBook::SearchFinished(std::shared_ptr<const BackgroundSearch::Result> result)
{
    const BackgroundSearch::Request& request = result->request;
    if (request.serial < first_valid_serial_ || (request.listing && request.serial != listing_serial_))
        return;
    if (request.listing)
        shown_search_ = result;
    emit searched(result);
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
    book_ = std::move(found);
    search_marks_ = SearchMarks();
    FindFavoriteMarks();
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
    book_ = std::move(book);
    search_marks_ = SearchMarks();
    FindFavoriteMarks();
    emit replaced();
}

void OpenBook::Append(const NameTaggedRecord& record)
{
    RecordsChanging();
    book_.records().append(record);
    emit appended(book_.record_count() - 1);
}

std::vector<unsigned> OpenBook::Listed(TitleFilter filter, const Array<zstring>& words, const SearchOptions& options,
                                       std::vector<unsigned>* counts)
{
    Listing listing;
    if (filter == filter_search)
        listing = Listing::Words(words, options);
    else if (filter == filter_best)
        listing = Listing(ListingKind::favorites);
    else if (filter == filter_selected)
        listing = Listing(ListingKind::selection);
    return Listed(listing, counts);
}

std::vector<unsigned> OpenBook::Listed(const Listing& listing, std::vector<unsigned>* counts)
{
    // The searches in the background are for a listing that is gone now.
    CancelSearch();
    found_.reset();
    if (listing.kind == ListingKind::category)
        return categories().positions(listing.category.str());
    return ListRecords(book_, listing, &search_marks_, counts);
}

void OpenBook::MarkFound(unsigned position, std::vector<zstring> words)
{
    found_ = Found{position, std::move(words)};
}

bool OpenBook::SetFavorite(unsigned position, const char* mark)
{
    book_.SetMark(position, favorite_mark_key, mark);
    has_favorite_marks_ = true;
    emit marked(position);
    return book_.WriteFavorites();
}

bool OpenBook::RandomSelect(long wanted)
{
    return ::RandomSelect(book_, wanted);
}

void OpenBook::Changed()
{
    search_marks_ = SearchMarks();
    FindFavoriteMarks();
    emit replaced();
}

void OpenBook::FindFavoriteMarks()
{
    has_favorite_marks_ = false;
    for (unsigned n = 0; n < book_.record_marks().count() && !has_favorite_marks_; ++n)
        has_favorite_marks_ = book_.has_mark(n, favorite_mark_key);
}

bool OpenBook::DeleteRecord(unsigned position, zstring& message)
{
    zstring title;
    RecordsChanging();
    if (!DeleteRecordAndSave(book_, position, title, message))
        return false;
    Changed();
    return true;
}

bool OpenBook::RemoveDuplicates(std::ostream& report, unsigned& count, zstring& message)
{
    RecordsChanging();
    if (!RemoveDuplicatesAndSave(book_, count, report, message))
        return false;
    Changed();
    return true;
}
