#include "RecipeMarkup.h"

#include "RecipeFields.h"
#include "RecipeHtml.h"
#include "text_encoding.h"

RecipeMarkup::RecipeMarkup(RecordView record)
    : structured_(record.has(recipe_field::ingredients) || record.has(recipe_field::directions))
{
    std::string_view page;
    if (structured_) {
        RecipePageOptions options;
        options.title = false;
        page_ = recipe_page_body(recipe_from_record(record), options);
        page = page_;
    } else {
        record.value("CONTENT", page);
    }
    html_ = shown_utf8(page, converted_);
}
