/*
 * Reads one name-tagged record from the request file. A cookbook request then reads its recipes
 * from the same stream. Any other record becomes a recipe request, provided it holds a TITLE or a
 * CONTENT.
 */
#include "PrintRequest.h"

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
        // The cookbook request reads on from where the first record ended, in the same stream.
        return request.cookbook.read(record, in) ? RequestStatus::ok : RequestStatus::damaged;
    }

    if (!record.has("TITLE") && !record.has("CONTENT"))
        return RequestStatus::damaged;
    request.recipe = RecipePrintRequest(record);
    return RequestStatus::ok;
}
