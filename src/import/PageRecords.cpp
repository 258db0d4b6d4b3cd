/*
 * Turns an open converter into a record source, then drains any source into a book's records,
 * counting as it goes.
 */
#include "PageRecords.h"

RecordSource PageRecords(TovinConverter& page)
{
    // The scratch string lives in the lambda and is reused by every call; a zero result ends the
    // source.
    return [&page, scratch = zstring()](NameTaggedRecord& record) mutable {
        return page.read_record(record, scratch) != 0;
    };
}

unsigned ReadRecordsInto(BookDatabase& book, const RecordSource& source, const RecordRead& read)
{
    unsigned count = 0;
    NameTaggedRecord record;
    while (source(record)) {
        ++count;
        book.records().append(record);
        if (read)
            read(record, count);
    }
    return count;
}
