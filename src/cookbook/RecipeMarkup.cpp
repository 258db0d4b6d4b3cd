/*
 * Builds the page once, in the constructor: from the record's fields when ShownFromFields holds,
 * else from CONTENT read by read_page_layout, with own_markup_ marking a layout not in lines; a
 * scale note comes only when scale is not 1.
 */
#include "RecipeMarkup.h"

#include "PageLayout.h"
#include "RecipeFields.h"
#include "RecipeHtml.h"
#include "RecipeView.h"
#include "Servings.h"
#include "text_encoding.h"

RecipeMarkup::RecipeMarkup(RecordView record, double scale)
    : xhtml_(ShownFromFields(record))
{
    RecipePageOptions options;
    options.title = false;
    options.scale = scale;
    if (scale != 1)
        options.scale_note = scale_note(scale, ScalingOf(record).yield);
    if (xhtml_) {
        page_ = recipe_page_body(recipe_from_record(record), options);
    } else {
        std::string_view content;
        record.value("CONTENT", content);
        const PageLayout layout = read_page_layout(content);
        own_markup_ = !layout.in_lines;
        page_ = page_layout_body({}, content, layout, options);
    }
    html_ = shown_utf8(page_, converted_);
}
