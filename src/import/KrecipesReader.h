// Reads the XML export of Krecipes (".kreml"): a "krecipes" document of
// "krecipe" elements, each with a "krecipes-description" ("title", "author"
// as many as there are, "category" of "cat", "serving", "yield" of "amount"
// and "type", "preparation-time" as hours and minutes), the
// "krecipes-ingredients" ("ingredient" of "name", "amount" (or its "min"
// and "max"), "unit" and "prep", within an "ingredient-group name" or not)
// and the "krecipes-instructions". Pictures, ratings and substitutes are
// passed over.
#pragma once

#include "XmlFileSource.h"

extern const XmlRecipeFormat krecipes_format;
using KrecipesReader = XmlFormatReader<krecipes_format>;
