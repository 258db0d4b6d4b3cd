/*
 * Pulls records from the source until next returns false, appending each to the book and reporting
 * a running count.
 */
#include "ReadRecords.h"

unsigned ReadRecordsInto(BookDatabase& book, RecipeSource& source, const RecordRead& read)
{
    unsigned count = 0;
    NameTaggedRecord record;
    while (source.next(record)) {
        ++count;
        book.records().append(record);
        if (read)
            read(record, count);
    }
    return count;
}
