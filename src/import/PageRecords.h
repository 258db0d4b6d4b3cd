// The loop that reads every record of a recipe source into a book, shared by
// the window's import worker and the book tool.
#pragma once

#include "Common.h"
#include "TovinConverter.h"

#include <functional>

// Gives the next record of its source; false at its end.
using RecordSource = std::function<bool(NameTaggedRecord& record)>;
// Told of each record as it is read, with the number read so far.
using RecordRead = std::function<void(const NameTaggedRecord& record, unsigned count)>;

// The recipes of a page that the converter has open, one per call.
RecordSource PageRecords(TovinConverter& page);

// Appends every record the source gives to the book, in order, telling
// `read` (when set) after each. Returns how many there were.
unsigned ReadRecordsInto(BookDatabase& book, const RecordSource& source, const RecordRead& read = nullptr);
