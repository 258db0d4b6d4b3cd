#include "OpenBook.h"

#include "Maintenance.h"
#include "RecordPage.h"

OpenBook::OpenBook(const zstring& program_dir, QObject* parent)
    : QObject(parent)
    , program_dir_(program_dir)
{
}

zstring OpenBook::page(unsigned position) const
{
    NameTaggedRecord shown(book_.record(position));
    if (const std::vector<zstring>* words = search_marks_.words_of(position))
        HighlightWords(shown, *words);
    return RecordToHtml(shown);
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
    book_ = std::move(found);
    search_marks_.clear();
    emit replaced();
    return true;
}

void OpenBook::Start(const BookDatabase& named)
{
    BookDatabase book;
    book.set_title(named.title());
    book.set_icon_number(named.icon_number());
    book.set_file_name(named.file_name());
    book_ = std::move(book);
    search_marks_.clear();
    emit replaced();
}

void OpenBook::Append(const NameTaggedRecord& record)
{
    book_.records().append(record);
    emit appended(book_.record_count() - 1);
}

std::vector<unsigned> OpenBook::Listed(TitleFilter filter, const Array<zstring>& words)
{
    std::vector<char> found;
    if (filter == filter_search)
        SearchRecords(book_.records(), words, found, search_marks_);
    std::vector<unsigned> rows;
    rows.reserve(book_.record_count());
    for (unsigned n = 0; n < book_.record_count(); ++n) {
        bool listed = true;
        if (filter == filter_search)
            listed = found[n] != 0;
        else if (filter == filter_best)
            listed = book_.has_mark(n, favorite_mark_key) && !book_.has_mark(n, favorite_mark_key, "0");
        else if (filter == filter_selected)
            listed = book_.has_mark(n, selection_mark_key);
        if (listed)
            rows.push_back(n);
    }
    return rows;
}

bool OpenBook::SetFavorite(unsigned position, const char* mark)
{
    book_.SetMark(position, favorite_mark_key, mark);
    return book_.WriteFavorites();
}

bool OpenBook::RandomSelect(long wanted)
{
    return ::RandomSelect(book_, wanted);
}

void OpenBook::Changed()
{
    search_marks_.clear();
    emit replaced();
}

bool OpenBook::DeleteRecord(unsigned position, zstring& message)
{
    zstring title;
    if (!DeleteRecordAndSave(book_, position, title, message))
        return false;
    Changed();
    return true;
}

bool OpenBook::RemoveDuplicates(std::ostream& report, unsigned& count, zstring& message)
{
    if (!RemoveDuplicatesAndSave(book_, count, report, message))
        return false;
    Changed();
    return true;
}
