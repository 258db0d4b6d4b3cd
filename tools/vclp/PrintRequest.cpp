#include "PrintRequest.h"

#include "RecordText.h"
#include "name_tagged_record.h"

#include <QByteArray>
#include <QFile>

#include <fstream>

RequestStatus read_request(const QByteArray& path, DriverRequest& request)
{
    std::ifstream in(path.toStdString(), std::ios::binary);
    if (!in)
        return RequestStatus::unreadable;

    NameTaggedRecord record;
    record.read(in);
    if (!stream_ok(in))
        return RequestStatus::damaged;
    if (is_cookbook_request(record)) {
        request.is_cookbook = true;
        return request.cookbook.read(record, in) ? RequestStatus::ok : RequestStatus::damaged;
    }

    zstring title;
    zstring content;
    const bool has_title = record.get("TITLE", title) >= 0;
    const bool has_content = record.get("CONTENT", content) >= 0;
    if (!has_title && !has_content)
        return RequestStatus::damaged;
    request.recipe.title = display_text(title);
    request.recipe.lines = display_text(content).split(QLatin1Char('\n'));
    for (QString& line : request.recipe.lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    return RequestStatus::ok;
}
