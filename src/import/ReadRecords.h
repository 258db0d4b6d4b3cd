// The loop that reads every record of a recipe source into a book, shared by
// the window's import worker and the book tool.
#pragma once

#include "Common.h"
#include "RecipeSource.h"

#include <functional>

// Told of each record as it is read, with the number read so far.
using RecordRead = std::function<void(const NameTaggedRecord& record, unsigned count)>;

// Appends every record the source gives to the book, in order, telling
// `read` (when set) after each. Returns how many there were.
unsigned ReadRecordsInto(BookDatabase& book, RecipeSource& source, const RecordRead& read = nullptr);
