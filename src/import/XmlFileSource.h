// A file of XML recipes in one of the formats of XmlRecipeStream, as a
// recipe source.
#pragma once

#include "RecipeReader.h"
#include "XmlRecipeStream.h"

#include <QByteArray>
#include <QFile>
#include <QString>

class XmlFileSource : public RecipeReader {
public:
    explicit XmlFileSource(const XmlRecipeFormat& format) : stream_(format) {}

    bool open(const File& input, zstring& message) override;
    bool next_recipe(Recipe& recipe) override;
    std::int64_t bytes_read() override;
    std::int64_t total_bytes() const override { return size_; }
    zstring problem() const override { return stream_.problem(); }

private:
    QFile file_;
    std::int64_t size_ = 0;
    bool ended_ = false;
    XmlRecipeStream stream_;
};

// The name of the first element of an XML document whose start the bytes
// hold (after a byte order mark, the declaration, comments, processing
// instructions and a document type); empty when they hold no such start.
QString xml_root_name(const QByteArray& head);

// The reader of one XML format's files.
template <const XmlRecipeFormat& format>
class XmlFormatReader : public XmlFileSource {
public:
    XmlFormatReader() : XmlFileSource(format) {}

    // Whether a document whose first element has that name (xml_root_name)
    // is of the format.
    static bool has_root(const QString& root_name) { return root_name == QLatin1String(format.root_element); }
};
