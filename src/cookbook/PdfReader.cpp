/*
 * Parses just enough of a PDF to append an update to it. read_trailer finds the last startxref in
 * the final 1024 bytes, reads the cross-reference table there into offsets_, and keeps the trailer
 * with its /Root, /Size and /Info numbers. object() reads an in-use object's body at its recorded
 * offset. read_pages and annotations use it to go from catalogue to page tree to pages to
 * annotation arrays, so read_trailer must succeed first. All parsing is plain text search, using
 * small scanners that advance a shared position.
 */
#include "PdfReader.h"

#include <QIODevice>

#include <algorithm>

namespace {

void skip_space(const QByteArray& text, qsizetype& pos)
{
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\n' || text[pos] == '\r' || text[pos] == '\t'))
        ++pos;
}

// Moves pos past expected only on a match; mid stops at the end, so a short tail just fails to
// match.
bool word(const QByteArray& text, qsizetype& pos, const char* expected)
{
    skip_space(text, pos);
    const QByteArray w(expected);
    if (text.mid(pos, w.size()) != w)
        return false;
    pos += w.size();
    return true;
}

bool number(const QByteArray& text, qsizetype& pos, std::uint64_t& value)
{
    skip_space(text, pos);
    const qsizetype start = pos;
    value = 0;
    // At most 18 digits are taken, so value stays below 10^18 and cannot overflow 64 bits; a 19th
    // digit is left for the next read.
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && pos - start < 18)
        value = value * 10 + static_cast<std::uint64_t>(text[pos++] - '0');
    return pos > start;
}

bool number_after(const QByteArray& text, const char* key, std::uint64_t& value)
{
    qsizetype pos = text.indexOf(key);
    if (pos < 0)
        return false;
    pos += static_cast<qsizetype>(qstrlen(key));
    return number(text, pos, value);
}

}  // namespace

PdfReader::PdfReader(QIODevice& pdf)
    : pdf_(pdf)
{
}

QByteArray PdfReader::read_at(qint64 offset, qint64 length)
{
    return pdf_.seek(offset) ? pdf_.read(length) : QByteArray();
}

// The generation number is read but its value is not checked.
bool PdfReader::reference(const QByteArray& text, const char* key, std::uint64_t& value)
{
    qsizetype pos = text.indexOf(key);
    if (pos < 0)
        return false;
    pos += static_cast<qsizetype>(qstrlen(key));
    std::uint64_t generation = 0;
    return number(text, pos, value) && number(text, pos, generation) && word(text, pos, "R");
}

bool PdfReader::read_trailer()
{
    const qint64 size = pdf_.size();
    // Only the last 1024 bytes are searched, or the whole file if it is smaller; lastIndexOf picks
    // the final startxref when an earlier update left its own.
    const qint64 tail_start = std::max<qint64>(0, size - 1024);
    const QByteArray tail = read_at(tail_start, size - tail_start);
    const qsizetype at = tail.lastIndexOf("startxref");
    std::uint64_t xref = 0;
    // 9 is the length of "startxref".
    qsizetype pos = at + 9;
    if (at < 0 || !number(tail, pos, xref) || xref >= static_cast<std::uint64_t>(size))
        return false;
    xref_offset_ = static_cast<qint64>(xref);

    const QByteArray table = read_at(xref_offset_, size - xref_offset_);
    pos = 0;
    if (!word(table, pos, "xref"))
        return false;
    std::uint64_t first = 0;
    std::uint64_t count = 0;
    while (number(table, pos, first) && number(table, pos, count)) {
        // Each entry takes 18 bytes or more, which bounds every number.
        const auto most = static_cast<std::uint64_t>(table.size()) / 18;
        // Example: for a 3600-byte table, most is 200, so a header claiming 1000 entries is
        // refused before resize could allocate for it.
        if (first > most || count > most)
            return false;
        // Grows offsets_ to cover the subsection, never shrinking it across subsections.
        offsets_.resize(std::max<std::size_t>(offsets_.size(), first + count));
        for (std::uint64_t i = 0; i < count; ++i) {
            std::uint64_t offset = 0;
            std::uint64_t generation = 0;
            if (!number(table, pos, offset) || !number(table, pos, generation))
                return false;
            skip_space(table, pos);
            if (pos >= table.size())
                return false;
            // Only in-use entries ('n') record an offset; free ones leave 0, which object() treats
            // as absent.
            if (table[pos++] == 'n')
                offsets_[first + i] = offset;
        }
    }
    if (!word(table, pos, "trailer"))
        return false;
    trailer_ = table.mid(pos, table.indexOf("startxref", pos) - pos);
    // All three are required, so a trailer without an /Info reference is refused.
    return reference(trailer_, "/Root", root_) && number_after(trailer_, "/Size", size_) &&
           reference(trailer_, "/Info", info_);
}

bool PdfReader::object(std::uint64_t n, QByteArray& body)
{
    if (n >= offsets_.size() || offsets_[n] == 0 || offsets_[n] >= static_cast<std::uint64_t>(pdf_.size()))
        return false;
    const qint64 offset = static_cast<qint64>(offsets_[n]);
    QByteArray text;
    // Reads 4096 bytes, then 16384, 65536 and so on, until "endobj" appears or the file's end is
    // reached, so a small object costs one small read.
    for (qint64 length = 4096;; length *= 4) {
        text = read_at(offset, length);
        if (text.contains("endobj") || offset + length >= pdf_.size())
            break;
    }
    qsizetype pos = 0;
    std::uint64_t number_read = 0;
    std::uint64_t generation = 0;
    // The header must name the requested number, which catches an offset pointing at some other
    // object.
    if (!number(text, pos, number_read) || number_read != n || !number(text, pos, generation) ||
        !word(text, pos, "obj"))
        return false;
    const qsizetype end = text.indexOf("endobj", pos);
    if (end < 0)
        return false;
    body = text.mid(pos, end - pos);
    return true;
}

bool PdfReader::read_pages(std::vector<std::uint64_t>& pages)
{
    QByteArray catalog;
    QByteArray kids;
    if (!object(root_, catalog) || !reference(catalog, "/Pages", page_tree_) || !object(page_tree_, kids))
        return false;
    qsizetype pos = kids.indexOf("/Kids");
    if (pos < 0)
        return false;
    pos += 5;
    skip_space(kids, pos);
    if (pos >= kids.size() || kids[pos++] != '[')
        return false;
    // Each kid must be "n g R"; the first non-number ends the list, and then the closing bracket
    // must follow.
    for (std::uint64_t page = 0; number(kids, pos, page);) {
        std::uint64_t generation = 0;
        if (!number(kids, pos, generation) || !word(kids, pos, "R"))
            return false;
        pages.push_back(page);
    }
    skip_space(kids, pos);
    return pos < kids.size() && kids[pos] == ']';
}

bool PdfReader::annotations(std::uint64_t page, std::uint64_t& array, QByteArray& entries)
{
    QByteArray dictionary;
    QByteArray text;
    // The page must refer to /Annots as an indirect object; an array written inline in the page
    // fails here.
    if (!object(page, dictionary) || !reference(dictionary, "/Annots", array) || !object(array, text))
        return false;
    const qsizetype open = text.indexOf('[');
    const qsizetype close = text.lastIndexOf(']');
    if (open < 0 || close < open)
        return false;
    entries = text.mid(open + 1, close - open - 1).trimmed();
    return true;
}

QByteArray PdfReader::id() const
{
    const qsizetype at = trailer_.indexOf("/ID");
    const qsizetype end = trailer_.indexOf(']', at);
    // Returns "/ID [ ... ]" whole, ready to copy into a new trailer, or empty when there is none.
    return at < 0 || end < 0 ? QByteArray() : trailer_.mid(at, end + 1 - at);
}
