// A recipe record as the viewer, printing and the book tool give it: a
// record with ingredient or direction fields from those fields, any other
// from its stored page read in lines. Nothing stored is ever changed.
#pragma once

#include "Recipe.h"
#include "name_tagged_record.h"
#include "record_view.h"
#include "zstring.h"

#include <vector>

struct RecipeScaling {
    // Some ingredient has an amount to scale.
    bool scalable = false;
    // The number the yield gives ("4 servings": 4); 0 when it gives none.
    double yield = 0;
};

// Whether the record's page is made from its structure fields: it has
// ingredient or direction fields.
bool ShownFromFields(RecordView record);

// As far as the viewer shows the record's page.
RecipeScaling ScalingOf(RecordView record);

// The page the viewer shows: a whole HTML page with the program's style
// sheet, the recipe laid out as recipe_page_body or page_layout_body lay it
// out, its texts with the words marked as the search marks them (in the
// encoding the page is shown in), and its amounts scaled by `scale` with the
// scale said. A record without TITLE or without a page says "Error: Field
// not found!" there. A stored page longer than the viewer shows is laid out
// only as far as it shows, and ends with the note that says it was
// shortened.
zstring RecipeViewPage(RecordView record, const std::vector<zstring>& words, double scale = 1);

// The record with the amounts of its stored page (CONTENT) scaled and the
// scale said at the page's top: what printing, the browser export and a
// cookbook take of a scaled page. The record as it is when the scale is 1 or
// nothing in its page can be scaled. A structured record's page is scaled
// where it holds its ingredient lines as the import writes them.
NameTaggedRecord ScaledRecord(RecordView record, double scale);

// The recipe the record gives, for plain text: its structure fields, or
// what its stored page says; the title is the record's TITLE.
Recipe RecordRecipe(RecordView record);
