// A recipe page whose recipes begin with bold titles, as a recipe source.
#pragma once

#include "RecipeSource.h"
#include "TovinConverter.h"

class TovinSource : public RecipeSource {
public:
    bool open(const File& input, zstring& message) override { return converter_.open_input(input, message) == 1; }
    bool next(NameTaggedRecord& record) override
    {
        record.clear();
        return converter_.read_record(record, scratch_) == 1;
    }
    std::int64_t bytes_read() override { return converter_.bytes_read(); }
    std::int64_t total_bytes() const override { return converter_.page_size(); }

private:
    TovinConverter converter_;
    zstring scratch_;
};
