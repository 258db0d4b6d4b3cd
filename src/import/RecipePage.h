// The record of an imported recipe: its TITLE and the CONTENT page that the
// viewer, the browser export and printing show.
#pragma once

#include "Recipe.h"
#include "name_tagged_record.h"
#include "zstring.h"

// A plain HTML fragment in the style of the book pages: paragraphs, line
// breaks and bold or italic words only. The yield, servings and times on one
// line, the ingredients line by line under their headings, the directions,
// then the description, categories, cuisine, keywords, author and source.
zstring recipe_content(const Recipe& recipe);

// Replaces every field of the record with TITLE (the title in capitals),
// CONTENT and the structure fields.
void set_recipe_record(const Recipe& recipe, NameTaggedRecord& record);
