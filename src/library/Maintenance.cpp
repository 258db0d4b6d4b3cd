#include "Maintenance.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>

namespace {

const zstring missing_title_caption("ERROR: Title field not found");

// Sorting refers to the titles where they are instead of copying them.
const zstring& caption_of(const NameTaggedRecord& record)
{
    const n_stream* title = record.value_of("TITLE");
    return title ? *title : missing_title_caption;
}

// Titles copied side by side into one buffer and sorted there, so that a
// comparison reads nearby memory instead of chasing each title through its
// record. Each entry packs its title's first fourteen bytes into two keys
// that order as compare_exact does (nine bits a position, each byte flipped
// so signed order becomes unsigned, the end of the text, 256, after every
// byte), so most comparisons never read the buffer at all.
class SortedTitles {
public:
    explicit SortedTitles(std::size_t count) { entries_.reserve(count); }

    void add(const zstring& caption, unsigned position)
    {
        entries_.push_back(Entry{{pack(caption, 0), pack(caption, key_positions)},
                                 static_cast<std::uint32_t>(buffer_.size()), caption.length(), position});
        buffer_ += caption.str();
    }

    // Ascending; equal titles keep the order they were added in.
    void sort()
    {
        const char* buffer = buffer_.data();
        std::stable_sort(entries_.begin(), entries_.end(), [buffer](const Entry& a, const Entry& b) {
            if (a.key[0] != b.key[0])
                return a.key[0] < b.key[0];
            if (a.key[1] != b.key[1])
                return a.key[1] < b.key[1];
            if (a.length <= 2 * key_positions && b.length <= 2 * key_positions)
                return false;
            return compare_exact(buffer + a.offset, a.length, buffer + b.offset, b.length) < 0;
        });
    }

    std::size_t size() const { return entries_.size(); }
    unsigned position(std::size_t i) const { return entries_[i].position; }
    zstring caption(std::size_t i) const { return zstring(buffer_.data() + entries_[i].offset, entries_[i].length); }
    bool same_as_previous(std::size_t i) const
    {
        const Entry& a = entries_[i - 1];
        const Entry& b = entries_[i];
        return a.key[0] == b.key[0] && a.key[1] == b.key[1] && a.length == b.length &&
               std::memcmp(buffer_.data() + a.offset, buffer_.data() + b.offset, a.length) == 0;
    }

private:
    static constexpr unsigned key_positions = 7;

    struct Entry {
        std::uint64_t key[2];
        std::uint32_t offset;
        std::uint32_t length;
        unsigned position;
    };

    static std::uint64_t pack(const zstring& caption, unsigned from)
    {
        std::uint64_t key = 0;
        for (unsigned i = from; i < from + key_positions; ++i) {
            const unsigned value = i < caption.length() ? (static_cast<unsigned char>(caption[i]) ^ 0x80u) : 256u;
            key = (key << 9) | value;
        }
        return key;
    }

    std::string buffer_;
    std::vector<Entry> entries_;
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
    return caption_of(record);
}

zstring DuplicateTitlesReport(const std::vector<zstring>& titles, unsigned& count)
{
    SortedTitles sorted(titles.size());
    for (unsigned i = 0; i < titles.size(); ++i)
        sorted.add(titles[i], i);
    sorted.sort();

    zstring report;
    append_line(report, "Duplicate Titles");
    append_line(report, "================");
    count = 0;
    for (std::size_t i = 1; i < sorted.size(); ++i)
        if (sorted.same_as_previous(i)) {
            append_line(report, sorted.caption(i));
            ++count;
        }
    return report_end(report, count, " detected.");
}

zstring RemoveDuplicateTitles(BookDatabase& book, unsigned& count)
{
    SortedTitles entries(book.record_count());
    for (unsigned i = 0; i < book.record_count(); ++i)
        entries.add(caption_of(book.record(i)), i);
    // Stable: the first record of a title in book order stays first.
    entries.sort();

    zstring report;
    append_line(report, "Duplicate Titles (DELETED)");
    append_line(report, "==========================");
    std::vector<bool> removed(entries.size(), false);
    count = 0;
    for (std::size_t i = 1; i < entries.size(); ++i)
        if (entries.same_as_previous(i)) {
            append_line(report, entries.caption(i));
            removed[i] = true;
            ++count;
        }
    Array<NameTaggedRecord> kept;
    Array<NameTaggedRecord> kept_marks;
    kept.reserve(book.record_count());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (removed[i])
            continue;
        NameTaggedRecord& record = book.record(entries.position(i));
        const unsigned index = record.record_index();
        if (index < book.record_marks().count())
            kept_marks[kept.count()] = std::move(book.record_marks()[index]);
        kept.append(std::move(record));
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
