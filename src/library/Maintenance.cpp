#include "Maintenance.h"

#include <random>

namespace {

struct TitleEntry {
    zstring caption;
    unsigned position;
};

struct CaptionAtLeast : Comparator<TitleEntry> {
    int compare(const TitleEntry& a, const TitleEntry& b) const override { return a.caption > b.caption ? 1 : 0; }
};

struct TitleAtLeast : Comparator<zstring> {
    int compare(const zstring& a, const zstring& b) const override { return a > b ? 1 : 0; }
};

void append_line(zstring& text, const zstring& line)
{
    text += line;
    text += '\n';
}

zstring report_end(zstring report, unsigned count, const char* what)
{
    append_line(report, "========");
    append_line(report, zstring(std::to_string(count).c_str()) + what);
    return report;
}

}  // namespace

zstring TitleCaption(const NameTaggedRecord& record)
{
    zstring caption;
    if (record.get("TITLE", caption) < 0)
        caption = "ERROR: Title field not found";
    return caption;
}

zstring DuplicateTitlesReport(const std::vector<zstring>& titles, unsigned& count)
{
    CompArray<zstring> sorted;
    sorted.reserve(static_cast<unsigned>(titles.size()));
    for (const zstring& title : titles)
        sorted.append(title);
    sorted.sort(TitleAtLeast());

    zstring report;
    append_line(report, "Duplicate Titles");
    append_line(report, "================");
    count = 0;
    for (unsigned i = 1; i < sorted.count(); ++i)
        if (sorted[i] == sorted[i - 1]) {
            append_line(report, sorted[i]);
            ++count;
        }
    return report_end(report, count, " detected.");
}

zstring RemoveDuplicateTitles(BookDatabase& book, unsigned& count)
{
    CompArray<TitleEntry> entries;
    entries.reserve(book.record_count());
    for (unsigned i = 0; i < book.record_count(); ++i)
        entries.append(TitleEntry{TitleCaption(book.record(i)), i});
    // Stable: the first record of a title in book order stays first.
    entries.sort(CaptionAtLeast());

    zstring report;
    append_line(report, "Duplicate Titles (DELETED)");
    append_line(report, "==========================");
    Array<NameTaggedRecord> kept;
    Array<NameTaggedRecord> kept_marks;
    kept.reserve(entries.count());
    count = 0;
    for (unsigned i = 0; i < entries.count(); ++i) {
        const TitleEntry& entry = entries[i];
        if (i > 0 && entry.caption == entries[i - 1].caption) {
            append_line(report, entry.caption);
            ++count;
            continue;
        }
        const unsigned index = book.record(entry.position).record_index();
        if (index < book.record_marks().count())
            kept_marks[kept.count()] = std::move(book.record_marks()[index]);
        kept.append(std::move(book.record(entry.position)));
    }
    book.records() = std::move(kept);
    book.record_marks() = std::move(kept_marks);
    book.renumber();
    return report_end(report, count, " deleted.");
}

void DeleteRecord(BookDatabase& book, unsigned position)
{
    if (position >= book.record_count())
        return;
    const unsigned index = book.record(position).record_index();
    book.remove(position);
    book.record_marks().remove(index);
    book.renumber();
}

bool RandomSelect(BookDatabase& book, long wanted)
{
    for (NameTaggedRecord& marks : book.record_marks())
        marks.remove(selection_mark_key);
    const unsigned total = book.record_count();
    if (wanted <= 0 || static_cast<unsigned long>(wanted) >= total)
        return false;
    // A partial shuffle draws each record at most once, so it ends after
    // exactly `wanted` steps and can reach every record of any book.
    std::vector<unsigned> positions(total);
    for (unsigned i = 0; i < total; ++i)
        positions[i] = i;
    std::mt19937 draw(1);
    for (unsigned i = 0; i < static_cast<unsigned>(wanted); ++i) {
        const unsigned span = total - i;
        // Rejection keeps every remaining record equally likely.
        const std::uint32_t limit = static_cast<std::uint32_t>(std::mt19937::max() - (std::mt19937::max() % span + 1) % span);
        std::uint32_t value = static_cast<std::uint32_t>(draw());
        while (value > limit)
            value = static_cast<std::uint32_t>(draw());
        std::swap(positions[i], positions[i + value % span]);
        const unsigned index = book.record(positions[i]).record_index();
        book.record_marks()[index].set(selection_mark_key, "1");
    }
    return true;
}

zstring CsvTitleLine(const zstring& book_file_name, const NameTaggedRecord& record)
{
    zstring title;
    record.get("TITLE", title);
    zstring line("\"");
    line += bare_name(book_file_name);
    line += "\",\"";
    line += title;
    line += "\"";
    return line;
}
