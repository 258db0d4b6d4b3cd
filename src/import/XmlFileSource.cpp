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

QString xml_root_name(const QByteArray& head)
{
    QBuffer buffer;
    buffer.setData(head);
    buffer.open(QIODevice::ReadOnly);
    // Read as the reader reads it, so that a broken declaration is no bar.
    XmlTextDevice text(buffer, head.size());
    QXmlStreamReader xml(&text);
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement)
            return xml.name().toString();
    }
    return QString();
}
