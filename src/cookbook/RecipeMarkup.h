// A recipe's page as a cookbook sets it, in UTF-8: made from the record's
// structure fields when it holds ingredients or directions (the one page of
// RecipeHtml, well-formed XHTML), else the record's own CONTENT page.
#pragma once

#include "record_view.h"

#include <string>
#include <string_view>

class RecipeMarkup {
public:
    explicit RecipeMarkup(RecordView record);
    RecipeMarkup(const RecipeMarkup&) = delete;
    RecipeMarkup& operator=(const RecipeMarkup&) = delete;

    // Valid while this object and the record live.
    std::string_view html() const { return html_; }
    bool structured() const { return structured_; }

private:
    std::string page_;
    std::string converted_;
    std::string_view html_;
    bool structured_;
};
