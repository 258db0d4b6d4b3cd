// What a cookbook is made of: a list of recipe records, optionally parted
// into chapters.
#pragma once

#include "record_view.h"
#include "zstring.h"

#include <cstddef>
#include <vector>

// A chapter begins with recipe `first` and runs to the next chapter's first
// or the end. Its title is bytes without a character set; an empty one is
// the chapter of recipes with no category.
struct CookbookChapter {
    zstring title;
    std::size_t first = 0;
};

class CookbookSource {
public:
    virtual ~CookbookSource() = default;

    virtual std::size_t count() const = 0;
    // Recipe index (0 .. count() - 1): its TITLE, CONTENT and structure
    // fields. Called from the thread that writes the cookbook; the records
    // must stay unchanged until the writer returns.
    virtual RecordView record(std::size_t index) const = 0;
    // The factor recipe index's amounts are scaled by, as the window shows
    // them.
    virtual double scale(std::size_t /*index*/) const { return 1; }
    // In order, each with a first recipe after the one before; none for a
    // cookbook without chapters.
    virtual std::vector<CookbookChapter> chapters() const { return {}; }
};
