/*
 * Adds page-to-page link annotations to a PDF by reading only what they need, the last
 * cross-reference table, the trailer, the root page tree's kids and each linking page's annotation
 * array, and then appending an update. read_trailer must run first: it fills the object offsets
 * that read_pages and annotations look objects up in. append_pdf_links then makes link objects
 * numbered from the old /Size, rewrites each touched annotation array under its old number, writes
 * them all at the end of the file and closes with a cross-reference section whose /Prev leads to
 * the old one.
 */
#include "PdfLinks.h"

#include <QByteArray>
#include <QIODevice>

#include <algorithm>
#include <cstdint>
#include <map>

namespace {

// Reads the few PDF objects the links need: the trailer, the catalogue, the
// page tree and the pages' annotation arrays. Every read is bounded by the
// file; anything unexpected makes the reader fail, never guess.
class PdfReader {
public:
    explicit PdfReader(QIODevice& pdf)
        : pdf_(pdf)
    {
    }

    // Finds startxref in the last 1024 bytes, reads the table it points to and takes /Root, /Size
    // and /Info from the trailer after it; all three must be there.
    bool read_trailer()
    {
        const qint64 size = pdf_.size();
        const qint64 tail_start = std::max<qint64>(0, size - 1024);
        const QByteArray tail = read_at(tail_start, size - tail_start);
        const qsizetype at = tail.lastIndexOf("startxref");
        std::uint64_t xref = 0;
        // Steps over the 9 letters of startxref; pos is used only once at is known to be found.
        qsizetype pos = at + 9;
        if (at < 0 || !number(tail, pos, xref) || xref >= static_cast<std::uint64_t>(size))
            return false;
        xref_offset_ = static_cast<qint64>(xref);

        // Everything from the table to the end of the file, the trailer included.
        const QByteArray table = read_at(xref_offset_, size - xref_offset_);
        pos = 0;
        if (!word(table, pos, "xref"))
            return false;
        std::uint64_t first = 0;
        std::uint64_t count = 0;
        // Each subsection is "first count" followed by count entries; the loop ends at the first
        // token that is not a number, which must be the trailer keyword.
        while (number(table, pos, first) && number(table, pos, count)) {
            // Each entry takes 18 bytes or more, which bounds every number.
            const auto most = static_cast<std::uint64_t>(table.size()) / 18;
            if (first > most || count > most)
                return false;
            // Only grows, so slots filled by earlier subsections stay.
            offsets_.resize(std::max<std::size_t>(offsets_.size(), first + count));
            for (std::uint64_t i = 0; i < count; ++i) {
                std::uint64_t offset = 0;
                std::uint64_t generation = 0;
                if (!number(table, pos, offset) || !number(table, pos, generation))
                    return false;
                skip_space(table, pos);
                if (pos >= table.size())
                    return false;
                // Any letter but n, such as f for a free entry, leaves the slot 0, which object()
                // treats as absent.
                if (table[pos++] == 'n')
                    offsets_[first + i] = offset;
            }
        }
        if (!word(table, pos, "trailer"))
            return false;
        trailer_ = table.mid(pos, table.indexOf("startxref", pos) - pos);
        // /Size becomes the first number given to a new object.
        return reference(trailer_, "/Root", root_) && number_after(trailer_, "/Size", size_) &&
               reference(trailer_, "/Info", info_);
    }

    // The objects of the pages, in page order.
    bool read_pages(std::vector<std::uint64_t>& pages)
    {
        QByteArray catalog;
        std::uint64_t tree = 0;
        QByteArray kids;
        if (!object(root_, catalog) || !reference(catalog, "/Pages", tree) || !object(tree, kids))
            return false;
        qsizetype pos = kids.indexOf("/Kids");
        if (pos < 0)
            return false;
        pos += 5;
        skip_space(kids, pos);
        if (pos >= kids.size() || kids[pos++] != '[')
            return false;
        // Each kid is "n g R"; the tree is taken as flat, so every kid counts as a page, and the
        // token that ends the loop must be the closing bracket.
        for (std::uint64_t page = 0; number(kids, pos, page);) {
            std::uint64_t generation = 0;
            if (!number(kids, pos, generation) || !word(kids, pos, "R"))
                return false;
            pages.push_back(page);
        }
        skip_space(kids, pos);
        return pos < kids.size() && kids[pos] == ']';
    }

    // The annotation array of a page: its object number and its entries.
    bool annotations(std::uint64_t page, std::uint64_t& array, QByteArray& entries)
    {
        QByteArray dictionary;
        QByteArray text;
        // The page's /Annots must refer to a separate array object; an array written inside the
        // page dictionary fails.
        if (!object(page, dictionary) || !reference(dictionary, "/Annots", array) || !object(array, text))
            return false;
        const qsizetype open = text.indexOf('[');
        const qsizetype close = text.lastIndexOf(']');
        if (open < 0 || close < open)
            return false;
        // The entries between the outer brackets, possibly empty.
        entries = text.mid(open + 1, close - open - 1).trimmed();
        return true;
    }

    qint64 xref_offset() const { return xref_offset_; }
    std::uint64_t size() const { return size_; }
    std::uint64_t root() const { return root_; }
    std::uint64_t info() const { return info_; }
    // The file's identifier, as written, when it has one.
    QByteArray id() const
    {
        // From /ID to the first closing bracket after it, copied into the new trailer as written.
        const qsizetype at = trailer_.indexOf("/ID");
        const qsizetype end = trailer_.indexOf(']', at);
        return at < 0 || end < 0 ? QByteArray() : trailer_.mid(at, end + 1 - at);
    }

private:
    QByteArray read_at(qint64 offset, qint64 length)
    {
        // A failed seek gives an empty array, which every parse then rejects.
        return pdf_.seek(offset) ? pdf_.read(length) : QByteArray();
    }

    // The body of object n, between "n 0 obj" and "endobj".
    bool object(std::uint64_t n, QByteArray& body)
    {
        // A slot of 0, a number outside the table or an offset past the file's end means there is
        // no object to read.
        if (n >= offsets_.size() || offsets_[n] == 0 || offsets_[n] >= static_cast<std::uint64_t>(pdf_.size()))
            return false;
        const qint64 offset = static_cast<qint64>(offsets_[n]);
        QByteArray text;
        // The window grows 4096, 16384, 65536… bytes until it holds endobj or reaches the file's
        // end; a 20,000-byte object is found on the third read.
        for (qint64 length = 4096;; length *= 4) {
            text = read_at(offset, length);
            if (text.contains("endobj") || offset + length >= pdf_.size())
                break;
        }
        qsizetype pos = 0;
        std::uint64_t number_read = 0;
        std::uint64_t generation = 0;
        // The header must name the object asked for, so a wrong offset is caught rather than read
        // as another object.
        if (!number(text, pos, number_read) || number_read != n || !number(text, pos, generation) ||
            !word(text, pos, "obj"))
            return false;
        const qsizetype end = text.indexOf("endobj", pos);
        if (end < 0)
            return false;
        body = text.mid(pos, end - pos);
        return true;
    }

    static void skip_space(const QByteArray& text, qsizetype& pos)
    {
        while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\n' || text[pos] == '\r' || text[pos] == '\t'))
            ++pos;
    }
    static bool word(const QByteArray& text, qsizetype& pos, const char* expected)
    {
        skip_space(text, pos);
        const QByteArray w(expected);
        if (text.mid(pos, w.size()) != w)
            return false;
        pos += w.size();
        return true;
    }
    static bool number(const QByteArray& text, qsizetype& pos, std::uint64_t& value)
    {
        skip_space(text, pos);
        const qsizetype start = pos;
        value = 0;
        // At most 18 digits are read, so the value stays below 10^18 and fits; no sign or decimal
        // point is taken.
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && pos - start < 18)
            value = value * 10 + static_cast<std::uint64_t>(text[pos++] - '0');
        return pos > start;
    }
    static bool number_after(const QByteArray& text, const char* key, std::uint64_t& value)
    {
        qsizetype pos = text.indexOf(key);
        if (pos < 0)
            return false;
        pos += static_cast<qsizetype>(qstrlen(key));
        return number(text, pos, value);
    }
    // "key n 0 R": the object number n.
    static bool reference(const QByteArray& text, const char* key, std::uint64_t& value)
    {
        // Uses the key's first occurrence; the generation is read but not compared.
        qsizetype pos = text.indexOf(key);
        if (pos < 0)
            return false;
        pos += static_cast<qsizetype>(qstrlen(key));
        std::uint64_t generation = 0;
        return number(text, pos, value) && number(text, pos, generation) && word(text, pos, "R");
    }

    QIODevice& pdf_;
    qint64 xref_offset_ = 0;
    // By object number; 0 for an object not in use.
    std::vector<std::uint64_t> offsets_;
    QByteArray trailer_;
    std::uint64_t root_ = 0;
    std::uint64_t size_ = 0;
    std::uint64_t info_ = 0;
};

QByteArray real(qreal value)
{
    // Fixed notation with two decimals: 841.889 becomes 841.89.
    return QByteArray::number(value, 'f', 2);
}

QByteArray ref(std::uint64_t object)
{
    // Every reference is to generation 0, as every object written here is.
    return QByteArray::number(static_cast<qulonglong>(object)) + " 0 R";
}

}  // namespace

bool append_pdf_links(QIODevice& pdf, const std::vector<PdfLink>& links, QString& error)
{
    // Set first so every early false leaves it set; it is cleared only at the end.
    error = QStringLiteral("The links of the cookbook's contents could not be written.");
    PdfReader reader(pdf);
    std::vector<std::uint64_t> pages;
    if (!reader.read_trailer() || !reader.read_pages(pages))
        return false;

    // New objects, by number, and the annotations each linking page gets.
    std::map<std::uint64_t, QByteArray> objects;
    std::map<int, QByteArray> page_annotations;
    // Link objects are numbered from the old /Size: with /Size 40 and three links they get 40, 41
    // and 42, and next ends at 43, the new /Size.
    std::uint64_t next = reader.size();
    for (const PdfLink& link : links) {
        const auto page_count = static_cast<int>(pages.size());
        // One link outside the page tree rejects the whole update before anything is written.
        if (link.page < 0 || link.page >= page_count || link.target_page < 0 || link.target_page >= page_count)
            return false;
        // Normalized, left and top are the smaller coordinates, so the Rect lists the lower left
        // corner, then the upper right one, in PDF's upward y.
        const QRectF a = link.area.normalized();
        // A zero border draws no box; the /XYZ destination with null left and zoom keeps both and
        // scrolls to target_top.
        objects[next] = "<<\n/Type /Annot\n/Subtype /Link\n/Rect [" + real(a.left()) + ' ' + real(a.top()) + ' ' +
                        real(a.right()) + ' ' + real(a.bottom()) + "]\n/Border [0 0 0]\n/Dest [" +
                        ref(pages[static_cast<std::size_t>(link.target_page)]) + " /XYZ null " +
                        real(link.target_top) + " null]\n>>";
        page_annotations[link.page] += ref(next) + '\n';
        ++next;
    }
    // A page with several links gets its array rewritten once, holding all of them.
    for (const auto& [page, added] : page_annotations) {
        std::uint64_t array = 0;
        QByteArray entries;
        // The array must already exist below the old /Size, so its new copy replaces it by number
        // through the new table.
        if (!reader.annotations(pages[static_cast<std::size_t>(page)], array, entries) || array >= reader.size())
            return false;
        // Old entries first, then the new ones, for example "[\n5 0 R\n40 0 R\n]".
        objects[array] = "[\n" + (entries.isEmpty() ? QByteArray() : entries + '\n') + added + ']';
    }

    qint64 at = pdf.size();
    if (!pdf.seek(at))
        return false;
    std::map<std::uint64_t, qint64> offsets;
    // The map writes objects by ascending number, recording where each one starts.
    for (const auto& [number, body] : objects) {
        const QByteArray text = QByteArray::number(static_cast<qulonglong>(number)) + " 0 obj\n" + body + "\nendobj\n";
        offsets[number] = at;
        if (pdf.write(text) != text.size())
            return false;
        at += text.size();
    }

    QByteArray xref = "xref\n";
    // Groups consecutive numbers into subsections: objects 12, 40, 41 and 42 give "12 1" and then
    // "40 3".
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
    // /Root and /Info are carried over, so readers still find the catalogue and the document
    // information.
    xref += "trailer\n<<\n/Size " + QByteArray::number(static_cast<qulonglong>(next)) + "\n/Root " +
            ref(reader.root()) + "\n/Info " + ref(reader.info()) + '\n';
    const QByteArray id = reader.id();
    if (!id.isEmpty())
        xref += id + '\n';
    // /Prev leads readers to the old table for every object not written here; startxref gives at,
    // where this section begins.
    xref += "/Prev " + QByteArray::number(reader.xref_offset()) + "\n>>\nstartxref\n" + QByteArray::number(at) +
            "\n%%EOF\n";
    if (pdf.write(xref) != xref.size())
        return false;
    error.clear();
    return true;
}
