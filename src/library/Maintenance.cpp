#include "Maintenance.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <ostream>

namespace {

constexpr std::string_view missing_title_caption("ERROR: Title field not found");

// Titles sorted by reference, a few bytes at a time: each entry packs seven
// bytes of its title into a key that orders as compare_exact does (nine bits
// a position, each byte flipped so signed order becomes unsigned, the end of
// the text, 256, after every byte). Entries are sorted by their first seven
// bytes, then each group of equal keys by the next seven, and so on, so a
// title is read once per seven bytes it shares with others instead of once
// per comparison. An entry is twelve bytes, so even a book of millions of
// tiny records sorts in little memory; equal titles keep their order by
// position.
class SortedTitles {
public:
    SortedTitles(unsigned count, const TitleSource& title)
    {
        entries_.reserve(count);
        for (unsigned i = 0; i < count; ++i)
            entries_.push_back(Entry{0, 0, i});
        repeated_.assign(count, false);
        struct Group {
            std::size_t first;
            std::size_t last;
            unsigned depth;
        };
        std::vector<Group> groups{{0, entries_.size(), 0}};
        while (!groups.empty()) {
            const Group group = groups.back();
            groups.pop_back();
            const auto first = entries_.begin() + static_cast<std::ptrdiff_t>(group.first);
            const auto last = entries_.begin() + static_cast<std::ptrdiff_t>(group.last);
            // A group is in book order (the sort below keeps equal keys by
            // position), so the titles are read close together in memory.
            for (auto entry = first; entry != last; ++entry)
                entry->set_key(pack(title(entry->position), group.depth * key_positions));
            std::sort(first, last, [](const Entry& a, const Entry& b) {
                return a.key() != b.key() ? a.key() < b.key() : a.position < b.position;
            });
            for (auto run = first; run != last;) {
                auto run_end = run + 1;
                while (run_end != last && run_end->key() == run->key())
                    ++run_end;
                if (run_end - run > 1) {
                    const auto from = static_cast<std::size_t>(run - entries_.begin());
                    const auto to = static_cast<std::size_t>(run_end - entries_.begin());
                    // Titles that ended within these bytes are equal.
                    if ((run->key() & 0x1FF) == 256)
                        std::fill(repeated_.begin() + static_cast<std::ptrdiff_t>(from) + 1,
                                  repeated_.begin() + static_cast<std::ptrdiff_t>(to), true);
                    else
                        groups.push_back({from, to, group.depth + 1});
                }
                run = run_end;
            }
        }
    }

    std::size_t size() const { return entries_.size(); }
    unsigned position(std::size_t i) const { return entries_[i].position; }
    // Whether entry i holds the same title as the one before it.
    bool same_as_previous(std::size_t i) const { return repeated_[i]; }

private:
    static constexpr unsigned key_positions = 7;

    struct Entry {
        std::uint32_t key_high;
        std::uint32_t key_low;
        unsigned position;

        std::uint64_t key() const { return std::uint64_t(key_high) << 32 | key_low; }
        void set_key(std::uint64_t key)
        {
            key_high = static_cast<std::uint32_t>(key >> 32);
            key_low = static_cast<std::uint32_t>(key);
        }
    };

    static std::uint64_t pack(std::string_view title, std::size_t from)
    {
        std::uint64_t key = 0;
        for (std::size_t i = from; i < from + key_positions; ++i) {
            const unsigned value = i < title.size() ? (static_cast<unsigned char>(title[i]) ^ 0x80u) : 256u;
            key = (key << 9) | value;
        }
        return key;
    }

    std::vector<Entry> entries_;
    std::vector<bool> repeated_;
};

void write_line(std::ostream& out, std::string_view line)
{
    out.write(line.data(), static_cast<std::streamsize>(line.size()));
    out.put('\n');
}

void write_end(std::ostream& out, unsigned count, const char* what)
{
    write_line(out, "========");
    write_line(out, std::to_string(count) + what);
}

}  // namespace

std::string_view TitleCaption(RecordView record)
{
    std::string_view title;
    return record.value("TITLE", title) ? title : missing_title_caption;
}

void DuplicateTitlesReport(unsigned count, const TitleSource& title, std::ostream& report, unsigned& duplicates)
{
    const SortedTitles sorted(count, title);
    write_line(report, "Duplicate Titles");
    write_line(report, "================");
    duplicates = 0;
    for (std::size_t i = 1; i < sorted.size(); ++i)
        if (sorted.same_as_previous(i)) {
            write_line(report, title(sorted.position(i)));
            ++duplicates;
        }
    write_end(report, duplicates, " detected.");
}

void RemoveDuplicateTitles(BookDatabase& book, std::ostream& report, unsigned& count)
{
    const TitleSource title = [&book](unsigned n) { return TitleCaption(book.record(n)); };
    const SortedTitles entries(book.record_count(), title);

    write_line(report, "Duplicate Titles (DELETED)");
    write_line(report, "==========================");
    count = 0;
    std::vector<unsigned> kept;
    kept.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i > 0 && entries.same_as_previous(i)) {
            write_line(report, title(entries.position(i)));
            ++count;
        } else {
            kept.push_back(entries.position(i));
        }
    }
    // The marks move with their records; records past the marks have none,
    // and no entry is made for them after the last one that has.
    std::vector<unsigned> kept_marks(kept);
    while (!kept_marks.empty() && kept_marks.back() >= book.record_marks().count())
        kept_marks.pop_back();
    book.record_marks().keep(kept_marks);
    book.records().keep(kept);
    write_end(report, count, " deleted.");
}

void DeleteRecord(BookDatabase& book, unsigned position)
{
    if (position >= book.record_count())
        return;
    book.remove(position);
    book.record_marks().remove(position);
}

namespace {

// Saves the changed copy; the book takes it only once it is on disk.
bool save_changed(BookDatabase& book, BookDatabase& changed, zstring& message)
{
    message.clear();
    if (changed.SaveTogether() != AtomicFileGroup::Result::replaced) {
        message = changed.message();
        return false;
    }
    book = std::move(changed);
    return true;
}

}  // namespace

bool RemoveDuplicatesAndSave(BookDatabase& book, unsigned& count, std::ostream& report, zstring& message)
{
    BookDatabase changed(book);
    RemoveDuplicateTitles(changed, report, count);
    return save_changed(book, changed, message);
}

bool DeleteRecordAndSave(BookDatabase& book, unsigned position, zstring& title, zstring& message)
{
    if (position >= book.record_count()) {
        message = "No such record.";
        return false;
    }
    const std::string_view caption = TitleCaption(book.record(position));
    const zstring deleted(caption.data(), caption.size());
    BookDatabase changed(book);
    DeleteRecord(changed, position);
    if (!save_changed(book, changed, message))
        return false;
    title = deleted;
    return true;
}

unsigned SelectionDraw::below(unsigned span)
{
    // Rejection keeps every number equally likely.
    const std::uint32_t limit =
        static_cast<std::uint32_t>(std::mt19937::max() - (std::mt19937::max() % span + 1) % span);
    std::uint32_t value = static_cast<std::uint32_t>(engine_());
    while (value > limit)
        value = static_cast<std::uint32_t>(engine_());
    return value % span;
}

SelectionDraw& RunSelectionDraw()
{
    static SelectionDraw draw;
    return draw;
}

bool RandomSelect(BookDatabase& book, long wanted, SelectionDraw& draw)
{
    RecordList& marks = book.record_marks();
    for (unsigned n = 0; n < marks.count(); ++n) {
        if (!marks[n].has(selection_mark_key))
            continue;
        NameTaggedRecord cleared(marks[n]);
        cleared.remove(selection_mark_key);
        marks.set(n, cleared);
    }
    const unsigned total = book.record_count();
    if (wanted <= 0 || static_cast<unsigned long>(wanted) >= total)
        return false;
    // A partial shuffle draws each record at most once, so it ends after
    // exactly `wanted` steps and can reach every record of any book.
    std::vector<unsigned> positions(total);
    for (unsigned i = 0; i < total; ++i)
        positions[i] = i;
    for (unsigned i = 0; i < static_cast<unsigned>(wanted); ++i) {
        std::swap(positions[i], positions[i + draw.below(total - i)]);
        book.SetMark(positions[i], selection_mark_key, "1");
    }
    return true;
}

zstring CsvTitleLine(const zstring& book_file_name, RecordView record)
{
    std::string_view title;
    record.value("TITLE", title);
    zstring line("\"");
    line += bare_name(book_file_name);
    line += "\",\"";
    line.append(title.data(), title.size());
    line += "\"";
    return line;
}

void WriteTitleCsv(const Directory& library, std::ostream& csv,
                   const std::function<void(const BookDatabase& book)>& unreadable)
{
    Array<BookDatabase> books;
    DefaultFolderLibrary::ListBooksIn(library, books);
    for (BookDatabase& book : books) {
        if (!book.Load()) {
            unreadable(book);
            continue;
        }
        for (const RecordView record : book.records())
            write_line(csv, CsvTitleLine(book.file_name(), record).str());
        // Only one book is held at a time.
        book = BookDatabase();
    }
}
