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
    for (const QChar c : text)
        bytes += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return bytes + '>';
}

QByteArray destination(std::uint64_t page, qreal top)
{
    return '[' + ref(page) + " /XYZ null " + real(top) + " null]";
}

// New objects, numbered from the first free number on.
class Objects {
public:
    explicit Objects(std::uint64_t next)
        : next_(next)
    {
    }
    std::uint64_t reserve() { return next_++; }
    std::uint64_t next() const { return next_; }
    void set(std::uint64_t number, QByteArray body) { bodies_[number] = std::move(body); }
    const std::map<std::uint64_t, QByteArray>& bodies() const { return bodies_; }

private:
    std::uint64_t next_;
    std::map<std::uint64_t, QByteArray> bodies_;
};

// The items of one level under `parent`; their numbers are reserved first,
// so that each can name its neighbours. Returns how many items show
// unfolded beneath the parent.
std::int64_t add_outline_level(Objects& objects, const std::vector<PdfOutlineItem>& items, std::uint64_t parent,
                               const std::vector<std::uint64_t>& pages, std::uint64_t& first, std::uint64_t& last)
{
    std::vector<std::uint64_t> numbers;
    numbers.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i)
        numbers.push_back(objects.reserve());
    for (std::size_t i = 0; i < items.size(); ++i) {
        const PdfOutlineItem& item = items[i];
        QByteArray body = "<<\n/Title " + text_string(item.title) + "\n/Parent " + ref(parent) + "\n/Dest " +
                          destination(pages[static_cast<std::size_t>(item.page)], item.top) + '\n';
        if (i > 0)
            body += "/Prev " + ref(numbers[i - 1]) + '\n';
        if (i + 1 < items.size())
            body += "/Next " + ref(numbers[i + 1]) + '\n';
        if (!item.children.empty()) {
            std::uint64_t child_first = 0;
            std::uint64_t child_last = 0;
            add_outline_level(objects, item.children, numbers[i], pages, child_first, child_last);
            // A negative count: shown folded.
            body += "/First " + ref(child_first) + "\n/Last " + ref(child_last) + "\n/Count -" +
                    QByteArray::number(static_cast<qulonglong>(item.children.size())) + '\n';
        }
        objects.set(numbers[i], body + ">>");
    }
    first = numbers.front();
    last = numbers.back();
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
    tree.replace(start, end + 1 - start, kids + ']');
    return true;
}

bool write(QIODevice& pdf, const QByteArray& bytes)
{
    return pdf.write(bytes) == bytes.size();
}

}  // namespace

bool append_pdf_update(QIODevice& pdf, const PdfChanges& changes)
{
    PdfReader reader(pdf);
    std::vector<std::uint64_t> pages;
    if (!reader.read_trailer() || !reader.read_pages(pages))
        return false;
    Objects objects(reader.size());

    QByteArray tree;
    if (!reader.object(reader.page_tree(), tree) || !reordered_page_tree(tree, pages, changes.page_order))
        return false;
    objects.set(reader.page_tree(), tree);

    std::map<int, QByteArray> page_annotations;
    for (const PdfLink& link : changes.links) {
        if (!valid_page(link.page, pages.size()) || !valid_page(link.target_page, pages.size()))
            return false;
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
        if (!reader.annotations(pages[static_cast<std::size_t>(page)], array, entries) || array >= reader.size())
            return false;
        objects.set(array, "[\n" + (entries.isEmpty() ? QByteArray() : entries + '\n') + added + ']');
    }

    if (!changes.outline.empty()) {
        QByteArray catalog;
        if (!valid_outline(changes.outline, pages.size()) || !reader.object(reader.root(), catalog) ||
            catalog.contains("/Outlines") || catalog.contains("/PageMode"))
            return false;
        const std::uint64_t root = objects.reserve();
        std::uint64_t first = 0;
        std::uint64_t last = 0;
        const std::int64_t shown = add_outline_level(objects, changes.outline, root, pages, first, last);
        objects.set(root, "<<\n/Type /Outlines\n/First " + ref(first) + "\n/Last " + ref(last) + "\n/Count " +
                              QByteArray::number(static_cast<qlonglong>(shown)) + "\n>>");
        const qsizetype end = catalog.lastIndexOf(">>");
        if (end < 0)
            return false;
        catalog.insert(end, "/Outlines " + ref(root) + "\n/PageMode /UseOutlines\n");
        objects.set(reader.root(), catalog);
    }

    qint64 at = pdf.size();
    if (!pdf.seek(at))
        return false;
    std::map<std::uint64_t, qint64> offsets;
    QByteArray chunk;
    for (const auto& [number, body] : objects.bodies()) {
        offsets[number] = at + chunk.size();
        chunk += QByteArray::number(static_cast<qulonglong>(number)) + " 0 obj\n" + body + "\nendobj\n";
        if (chunk.size() >= 1 << 16) {
            if (!write(pdf, chunk))
                return false;
            at += chunk.size();
            chunk.clear();
        }
    }
    if (!write(pdf, chunk))
        return false;
    at += chunk.size();

    QByteArray xref = "xref\n";
    for (auto run = offsets.begin(); run != offsets.end();) {
        auto end = run;
        std::uint64_t expected = run->first;
        while (end != offsets.end() && end->first == expected) {
            ++end;
            ++expected;
        }
        xref += QByteArray::number(static_cast<qulonglong>(run->first)) + ' ' +
                QByteArray::number(static_cast<qulonglong>(expected - run->first)) + '\n';
        for (; run != end; ++run)
            xref += QByteArray::number(run->second).rightJustified(10, '0') + " 00000 n \n";
    }
    xref += "trailer\n<<\n/Size " + QByteArray::number(static_cast<qulonglong>(objects.next())) + "\n/Root " +
            ref(reader.root()) + "\n/Info " + ref(reader.info()) + '\n';
    const QByteArray id = reader.id();
    if (!id.isEmpty())
        xref += id + '\n';
    xref += "/Prev " + QByteArray::number(reader.xref_offset()) + "\n>>\nstartxref\n" + QByteArray::number(at) +
            "\n%%EOF\n";
    return write(pdf, xref);
}
