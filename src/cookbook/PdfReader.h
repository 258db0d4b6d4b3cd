// Reads the few objects of a PDF that a cookbook's update changes: the
// trailer, the catalogue, the page tree and the pages' annotation arrays, of
// a PDF as Qt's writer makes it (one cross-reference table, a flat page
// tree, an annotation array object on every page). Every read is bounded by
// the file; anything unexpected makes the reader fail, never guess.
#pragma once

#include <QByteArray>

#include <cstdint>
#include <vector>

class QIODevice;

class PdfReader {
public:
    explicit PdfReader(QIODevice& pdf);

    // The trailer and the cross-reference table; false when the file is not
    // of the expected shape.
    bool read_trailer();
    // The page objects, in the order of the page tree.
    bool read_pages(std::vector<std::uint64_t>& pages);
    // The text of object n, between "n 0 obj" and "endobj".
    bool object(std::uint64_t n, QByteArray& body);
    // The annotation array of a page: its object number and its entries.
    bool annotations(std::uint64_t page, std::uint64_t& array, QByteArray& entries);

    qint64 xref_offset() const { return xref_offset_; }
    // One past the highest object number in use.
    std::uint64_t size() const { return size_; }
    std::uint64_t root() const { return root_; }
    std::uint64_t info() const { return info_; }
    std::uint64_t page_tree() const { return page_tree_; }
    // The file's identifier, as written, when it has one.
    QByteArray id() const;

    // "key n 0 R": the object number n.
    static bool reference(const QByteArray& text, const char* key, std::uint64_t& value);

private:
    QByteArray read_at(qint64 offset, qint64 length);

    QIODevice& pdf_;
    qint64 xref_offset_ = 0;
    // By object number; 0 for an object not in use.
    std::vector<std::uint64_t> offsets_;
    QByteArray trailer_;
    std::uint64_t root_ = 0;
    std::uint64_t size_ = 0;
    std::uint64_t info_ = 0;
    std::uint64_t page_tree_ = 0;
};
