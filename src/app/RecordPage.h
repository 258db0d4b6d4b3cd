// The HTML pages of the record viewer.
#pragma once

#include "name_tagged_record.h"
#include "zstring.h"

// The start page. With an empty library its small print says how to add a
// book.
zstring BuildWelcomePage(bool empty_library = false);
// The page of one record: its title in bold, then its marked content (or its
// content). Nothing is escaped: the content is HTML.
zstring RecordToHtml(const NameTaggedRecord& record);

extern const char* const recipe_not_available_page;
extern const char* const book_not_loaded_page;
