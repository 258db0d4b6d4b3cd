// A source of recipes to build a book from: a recipe page with bold titles, a
// MealMaster file, a recipe web page or a folder of them. The import worker
// and the book tool read every kind through this one interface.
#pragma once

#include "file.h"
#include "name_tagged_record.h"
#include "zstring.h"

#include <cstdint>
#include <vector>

class RecipeSource {
public:
    virtual ~RecipeSource() = default;

    // True when the input is open for reading; false with "File Not Found."
    // or "Unable to open file for reading." in the message.
    virtual bool open(const File& input, zstring& message) = 0;
    // Replaces every field of the record with those of the next recipe
    // (TITLE, CONTENT and any structure fields), so nothing of the recipe
    // before stays; false when there is none, and for every call after that.
    virtual bool next(NameTaggedRecord& record) = 0;

    // For progress: the bytes read so far (all of them once the input has
    // ended) out of the input's size when it was opened.
    virtual std::int64_t bytes_read() = 0;
    virtual std::int64_t total_bytes() const = 0;

    // What kept some of the input from being read (a damaged file, an
    // archive that unpacks past its bounds), once next() has returned
    // false; empty when everything was read.
    virtual zstring problem() const { return zstring(); }
    // The names of the files of a folder in which no format found a recipe,
    // once the source has ended; none for a single file.
    virtual std::vector<zstring> files_without_recipes() const { return {}; }
};
