// A folder of saved recipe web pages as one source: every ".html" or ".htm"
// file of the folder (any letter case), in name order, each giving its
// recipes. Other files and sub-folders are passed over, and so is a page
// that cannot be read.
#pragma once

#include "RecipeSource.h"
#include "SchemaPageReader.h"

#include <vector>

class PageFolderSource : public RecipeSource {
public:
    // False with "File Not Found." when the folder does not exist.
    bool open(const File& input, zstring& message) override;
    bool next(NameTaggedRecord& record) override;
    std::int64_t bytes_read() override;
    std::int64_t total_bytes() const override { return total_; }

private:
    std::vector<File> pages_;
    std::size_t next_page_ = 0;  // the page after the one being read
    SchemaPageReader page_;
    bool page_open_ = false;
    std::int64_t done_ = 0;  // the bytes of the pages read to their end
    std::int64_t total_ = 0;
};
