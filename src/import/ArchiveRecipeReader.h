// A reader of recipes kept in the entries of a ZIP archive, read in memory
// within the bounds of ZipEntries.
#pragma once

#include "RecipeReader.h"
#include "ZipEntries.h"

class ArchiveRecipeReader : public RecipeReader {
public:
    bool open(const File& input, zstring& message) override { return entries_.open(input, message); }
    std::int64_t bytes_read() override { return entries_.bytes_read(); }
    std::int64_t total_bytes() const override { return entries_.total_bytes(); }

protected:
    ZipEntries entries_;
};
