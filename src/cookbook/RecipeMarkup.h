// A recipe's page as a cookbook sets it, in UTF-8 and in the viewer's one
// style: made from the record's structure fields when it has ingredient or
// direction fields (well-formed XHTML), else from its own CONTENT page read
// in lines; its amounts scaled by `scale`, with the line that says so.
#pragma once

#include "record_view.h"

#include <string>
#include <string_view>

class RecipeMarkup {
public:
    explicit RecipeMarkup(RecordView record, double scale = 1);
    RecipeMarkup(const RecipeMarkup&) = delete;
    RecipeMarkup& operator=(const RecipeMarkup&) = delete;

    // Valid while this object lives.
    std::string_view html() const { return html_; }
    // Well-formed XHTML as it stands, with no markup of the stored page.
    bool xhtml() const { return xhtml_; }
    // How many levels the page's headings move down to stand below the
    // recipe's title: a stored page with markup of its own keeps its h1.
    int heading_shift() const { return own_markup_ ? 2 : 0; }

private:
    std::string page_;
    std::string converted_;
    std::string_view html_;
    bool xhtml_;
    bool own_markup_ = false;
};
