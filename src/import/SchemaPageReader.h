// The recipes of one saved recipe web page: those its JSON-LD scripts
// describe, or, when they describe none, those of its microdata.
#pragma once

#include "PageInputStream.h"
#include "Recipe.h"
#include "RecipeSource.h"

#include <vector>

class SchemaPageReader : public RecipeSource {
public:
    bool open(const File& input, zstring& message) override;
    // The page is read at the first call, not when it is opened.
    bool next(NameTaggedRecord& record) override;
    std::int64_t bytes_read() override { return page_read_ ? size_ : 0; }
    std::int64_t total_bytes() const override { return size_; }

private:
    void read_page();

    PageInputStream in_;
    std::int64_t size_ = 0;
    bool page_read_ = false;
    std::vector<Recipe> recipes_;
    std::size_t next_ = 0;
};
