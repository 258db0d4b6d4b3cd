// Reads the XML export of the Gourmet recipe manager (".grmt"): a
// "gourmetDoc" of "recipe" elements with "title", "category" (as many as
// there are), "cuisine", "source", "link", "yields" (or the older
// "servings"), "preptime", "cooktime", "description", an "ingredient-list"
// of "ingredient" elements ("amount", "unit", "item", "key"; optional="yes")
// and "inggroup" groups headed by their "groupname", references to other
// recipes ("ingref"), "instructions" and "modifications" (the cook's notes).
// Pictures and ratings are passed over.
#pragma once

#include "XmlFileSource.h"

extern const XmlRecipeFormat gourmet_format;
using GourmetReader = XmlFormatReader<gourmet_format>;
