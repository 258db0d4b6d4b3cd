/*
 * Appends an incremental update to a PDF that PdfReader can parse. The update holds the page tree
 * with reordered /Kids, new link annotations added to each page's existing annotation array, and,
 * when given, an outline tree with the catalogue pointing to it. ObjectWriter appends each object
 * as it is set, numbering new objects from the old /Size. finish then writes a cross-reference
 * section for exactly those objects and a trailer whose /Prev leads to the old table. Replaced
 * objects keep their numbers, so old objects that refer to them reach the new versions. Any
 * failure returns false partway, possibly after bytes were written.
 */
#include "PdfUpdate.h"

#include "PdfReader.h"

#include <QByteArray>
#include <QIODevice>

#include <algorithm>
#include <cstdint>
#include <map>

namespace {

QByteArray real(qreal value)
{
    // Fixed notation with two decimals, e.g. 72.5 gives "72.50", with no exponent form.
    return QByteArray::number(value, 'f', 2);
}

QByteArray ref(std::uint64_t object)
{
    return QByteArray::number(static_cast<qulonglong>(object)) + " 0 R";
}

// A PDF text string: UTF-16 with its byte order mark, in hexadecimal.
QByteArray text_string(const QString& text)
{
    QByteArray bytes = "<FEFF";
    // Each UTF-16 code unit becomes four upper-case hex digits, e.g. "Hé" gives <FEFF004800E9>.
    for (const QChar c : text)
        bytes += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return bytes + '>';
}

QByteArray destination(std::uint64_t page, qreal top)
{
    // Goes to page at height top; the null left and zoom leave those unchanged.
    return '[' + ref(page) + " /XYZ null " + real(top) + " null]";
}

// The objects of the update, written out as they are made, new ones
// numbered from the first free number on; only where each went is kept, for
// the cross-reference section, so an update of any size costs little memory.
class ObjectWriter {
public:
    ObjectWriter(QIODevice& pdf, std::uint64_t first_free)
        : pdf_(pdf)
        , first_new_(first_free)
        , at_(pdf.size())
    {
    }

    // Numbers follow on from first_free, e.g. 40 then 41; each stays at offset 0 until set, and
    // finish fails if any is never set.
    std::uint64_t reserve()
    {
        new_offsets_.push_back(0);
        return first_new_ + new_offsets_.size() - 1;
    }
    std::uint64_t next() const { return first_new_ + new_offsets_.size(); }

    void set(std::uint64_t number, const QByteArray& body)
    {
        // The object will start at the file's end as of the last flush, plus whatever is still
        // buffered.
        const qint64 offset = at_ + buffer_.size();
        // Numbers below first_new_ are old objects being replaced; the map keeps them sorted for
        // finish. Setting a number twice keeps the later offset.
        if (number >= first_new_)
            new_offsets_[number - first_new_] = offset;
        else
            replaced_[number] = offset;
        buffer_ += QByteArray::number(static_cast<qulonglong>(number)) + " 0 obj\n" + body + "\nendobj\n";
        if (buffer_.size() >= 1 << 16)
            flush();
    }

    // The cross-reference section of every object written and the trailer
    // that leads to it, after the earlier one.
    bool finish(PdfReader& reader)
    {
        flush();
        const qint64 xref_at = at_;
        buffer_ = "xref\n";
        // The replaced objects in runs of consecutive numbers, then the new.
        for (auto run = replaced_.begin(); run != replaced_.end();) {
            auto end = run;
            std::uint64_t expected = run->first;
            while (end != replaced_.end() && end->first == expected) {
                ++end;
                ++expected;
            }
            add_subsection(run->first, expected - run->first);
            for (; run != end; ++run)
                add_entry(run->second);
        }
        if (!new_offsets_.empty())
            add_subsection(first_new_, new_offsets_.size());
        for (const qint64 offset : new_offsets_)
            add_entry(offset);
        // /Size is one past the highest new number, or the old size when nothing new was reserved.
        buffer_ += "trailer\n<<\n/Size " + QByteArray::number(static_cast<qulonglong>(next())) + "\n/Root " +
                   ref(reader.root()) + "\n/Info " + ref(reader.info()) + '\n';
        const QByteArray id = reader.id();
        if (!id.isEmpty())
            buffer_ += id + '\n';
        // /Prev chains the new table to the one that was read, where every unchanged object is
        // still listed.
        buffer_ += "/Prev " + QByteArray::number(reader.xref_offset()) + "\n>>\nstartxref\n" +
                   QByteArray::number(xref_at) + "\n%%EOF\n";
        flush();
        return ok_ && std::find(new_offsets_.begin(), new_offsets_.end(), 0) == new_offsets_.end();
    }

private:
    void add_subsection(std::uint64_t first, std::uint64_t count)
    {
        buffer_ += QByteArray::number(static_cast<qulonglong>(first)) + ' ' +
                   QByteArray::number(static_cast<qulonglong>(count)) + '\n';
    }
    void add_entry(qint64 offset)
    {
        // Each entry is exactly 20 bytes: ten-digit offset, space, 00000, space, n, space,
        // newline.
        buffer_ += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
        if (buffer_.size() >= 1 << 16)
            flush();
    }
    // Objects are read between writes, so each write seeks to the end first.
    void flush()
    {
        // Once a write fails, ok_ stays false and later writes are skipped, though at_ still
        // advances.
        ok_ = ok_ && pdf_.seek(at_) && pdf_.write(buffer_) == buffer_.size();
        at_ += buffer_.size();
        buffer_.clear();
    }

    QIODevice& pdf_;
    std::uint64_t first_new_;
    qint64 at_;
    bool ok_ = true;
    QByteArray buffer_;
    std::vector<qint64> new_offsets_;
    std::map<std::uint64_t, qint64> replaced_;
};

// The items of one level under `parent`; their numbers are reserved first,
// so that each can name its neighbours. Returns how many items show
// unfolded beneath the parent.
std::int64_t add_outline_level(ObjectWriter& objects, const std::vector<PdfOutlineItem>& items, std::uint64_t parent,
                               const std::vector<std::uint64_t>& pages, std::uint64_t& first, std::uint64_t& last)
{
    std::vector<std::uint64_t> numbers;
    numbers.reserve(items.size());
    // All numbers of the level are reserved before any is set, so /Prev and /Next can name items
    // not yet written.
    for (std::size_t i = 0; i < items.size(); ++i)
        numbers.push_back(objects.reserve());
    for (std::size_t i = 0; i < items.size(); ++i) {
        const PdfOutlineItem& item = items[i];
        // item.page was checked by valid_outline before this is called.
        QByteArray body = "<<\n/Title " + text_string(item.title) + "\n/Parent " + ref(parent) + "\n/Dest " +
                          destination(pages[static_cast<std::size_t>(item.page)], item.top) + '\n';
        if (i > 0)
            body += "/Prev " + ref(numbers[i - 1]) + '\n';
        if (i + 1 < items.size())
            body += "/Next " + ref(numbers[i + 1]) + '\n';
        if (!item.children.empty()) {
            std::uint64_t child_first = 0;
            std::uint64_t child_last = 0;
            // The children are written before this item, but their numbers come after this whole
            // level's. The count they return is not needed.
            add_outline_level(objects, item.children, numbers[i], pages, child_first, child_last);
            // A negative count: shown folded.
            body += "/First " + ref(child_first) + "\n/Last " + ref(child_last) + "\n/Count -" +
                    QByteArray::number(static_cast<qulonglong>(item.children.size())) + '\n';
        }
        objects.set(numbers[i], body + ">>");
    }
    // items is never empty here: the caller checks the outline, and children only recurse when
    // non-empty.
    first = numbers.front();
    last = numbers.back();
    // Only the direct items count, since every level below is folded.
    return static_cast<std::int64_t>(items.size());
}

bool valid_page(int page, std::size_t count)
{
    return page >= 0 && static_cast<std::size_t>(page) < count;
}

bool valid_outline(const std::vector<PdfOutlineItem>& items, std::size_t count)
{
    return std::all_of(items.begin(), items.end(), [count](const PdfOutlineItem& item) {
        return valid_page(item.page, count) && valid_outline(item.children, count);
    });
}

// The page tree's dictionary with its kids in the new order.
bool reordered_page_tree(QByteArray& tree, const std::vector<std::uint64_t>& pages, const std::vector<int>& order)
{
    // Each page may appear once; together with the size check below, order must list every page
    // exactly once, e.g. for three pages {2, 0, 1} passes and {0, 0, 1} fails.
    std::vector<bool> seen(pages.size());
    QByteArray kids = "/Kids [\n";
    for (const int page : order) {
        if (!valid_page(page, pages.size()) || seen[static_cast<std::size_t>(page)])
            return false;
        seen[static_cast<std::size_t>(page)] = true;
        kids += ref(pages[static_cast<std::size_t>(page)]) + '\n';
    }
    const qsizetype start = tree.indexOf("/Kids");
    const qsizetype end = tree.indexOf(']', start);
    if (order.size() != pages.size() || start < 0 || end < 0)
        return false;
    // Replaces everything from "/Kids" through the first ']' after it.
    tree.replace(start, end + 1 - start, kids + ']');
    return true;
}

}  // namespace

bool append_pdf_update(QIODevice& pdf, const PdfChanges& changes)
{
    PdfReader reader(pdf);
    std::vector<std::uint64_t> pages;
    if (!reader.read_trailer() || !reader.read_pages(pages))
        return false;
    ObjectWriter objects(pdf, reader.size());

    QByteArray tree;
    if (!reader.object(reader.page_tree(), tree) || !reordered_page_tree(tree, pages, changes.page_order))
        return false;
    // Rewritten under its own number, so the catalogue's reference now reaches the new order.
    objects.set(reader.page_tree(), tree);

    // Grouped by page, so each annotation array is rewritten once however many links its page
    // gets.
    std::map<int, QByteArray> page_annotations;
    for (const PdfLink& link : changes.links) {
        if (!valid_page(link.page, pages.size()) || !valid_page(link.target_page, pages.size()))
            return false;
        // normalized makes width and height positive, so left is below right and top below bottom
        // in the /Rect.
        const QRectF a = link.area.normalized();
        const std::uint64_t number = objects.reserve();
        objects.set(number, "<<\n/Type /Annot\n/Subtype /Link\n/Rect [" + real(a.left()) + ' ' + real(a.top()) + ' ' +
                                real(a.right()) + ' ' + real(a.bottom()) + "]\n/Border [0 0 0]\n/Dest " +
                                destination(pages[static_cast<std::size_t>(link.target_page)], link.target_top) +
                                "\n>>");
        page_annotations[link.page] += ref(number) + '\n';
    }
    for (const auto& [page, added] : page_annotations) {
        std::uint64_t array = 0;
        QByteArray entries;
        // Only an old object may be replaced: set would treat a number at or past /Size as a new
        // one.
        if (!reader.annotations(pages[static_cast<std::size_t>(page)], array, entries) || array >= reader.size())
            return false;
        // The new links follow the page's existing entries.
        objects.set(array, "[\n" + (entries.isEmpty() ? QByteArray() : entries + '\n') + added + ']');
    }

    if (!changes.outline.empty()) {
        QByteArray catalog;
        // A catalogue that already has /Outlines or /PageMode is refused rather than given a
        // second one.
        if (!valid_outline(changes.outline, pages.size()) || !reader.object(reader.root(), catalog) ||
            catalog.contains("/Outlines") || catalog.contains("/PageMode"))
            return false;
        // The outline root is reserved first so its items can name it as /Parent.
        const std::uint64_t root = objects.reserve();
        std::uint64_t first = 0;
        std::uint64_t last = 0;
        const std::int64_t shown = add_outline_level(objects, changes.outline, root, pages, first, last);
        objects.set(root, "<<\n/Type /Outlines\n/First " + ref(first) + "\n/Last " + ref(last) + "\n/Count " +
                              QByteArray::number(static_cast<qlonglong>(shown)) + "\n>>");
        // The new keys go just before the last ">>", the end of the catalogue's dictionary.
        const qsizetype end = catalog.lastIndexOf(">>");
        if (end < 0)
            return false;
        catalog.insert(end, "/Outlines " + ref(root) + "\n/PageMode /UseOutlines\n");
        objects.set(reader.root(), catalog);
    }

    return objects.finish(reader);
}
