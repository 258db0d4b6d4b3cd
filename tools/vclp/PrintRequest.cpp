#include "PrintRequest.h"

#include "RecordText.h"
#include "memory_stream.h"
#include "name_tagged_record.h"

#include <QByteArray>
#include <QFile>

RequestStatus read_print_request(const QByteArray& path, PrintRequest& request)
{
    QFile file(QFile::decodeName(path));
    if (!file.open(QIODevice::ReadOnly))
        return RequestStatus::unreadable;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return RequestStatus::unreadable;

    MemoryInputStream in(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    NameTaggedRecord record;
    record.read(in);
    zstring title;
    zstring content;
    const bool has_title = record.get("TITLE", title) >= 0;
    const bool has_content = record.get("CONTENT", content) >= 0;
    if (!stream_ok(in) || (!has_title && !has_content))
        return RequestStatus::damaged;

    request.title = display_text(title);
    request.lines = display_text(content).split(QLatin1Char('\n'));
    for (QString& line : request.lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    return RequestStatus::ok;
}
