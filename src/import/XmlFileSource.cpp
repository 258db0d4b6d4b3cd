#include "XmlFileSource.h"

#include "SourceFile.h"

#include <QBuffer>

#include <limits>

bool XmlFileSource::open(const File& input, zstring& message)
{
    ended_ = false;
    size_ = 0;
    if (!open_source_file(input, file_, message))
        return false;
    size_ = file_.size();
    stream_.start(file_, std::numeric_limits<qint64>::max());
    return true;
}

bool XmlFileSource::next_recipe(Recipe& recipe)
{
    if (!ended_ && stream_.next(recipe))
        return true;
    ended_ = true;
    file_.close();
    return false;
}

std::int64_t XmlFileSource::bytes_read()
{
    return ended_ ? size_ : std::min<std::int64_t>(file_.pos(), size_);
}

namespace {

QString first_element_name(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    // Read as the reader reads it, so that a broken declaration is no bar.
    XmlTextDevice text(buffer, bytes.size());
    QXmlStreamReader xml(&text);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement)
            return xml.name().toString();
    }
    return QString();
}

}  // namespace

QString xml_root_name(const QByteArray& head)
{
    // Nearly every document names its first element within a few KB; the
    // whole head is read only when that start does not, as every file that
    // reaches the readers' checks asks this several times.
    constexpr qsizetype near_start = 4096;
    if (head.size() > near_start) {
        const QString name = first_element_name(head.left(near_start));
        if (!name.isEmpty())
            return name;
    }
    return first_element_name(head);
}
