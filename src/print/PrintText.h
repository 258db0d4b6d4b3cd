// Turns a recipe's HTML into the plain text handed to the print driver.
#pragma once

#include "name_tagged_record.h"
#include "zstring.h"

// Plain text of an HTML fragment: whitespace and control bytes become spaces,
// the line-break tags "<br>", "<p>", "</p>", "</td>" and "</tr>" (exactly
// these, any case) become line feeds, and every tag is dropped. Entities are
// kept as they stand. The input is left with the first two steps done.
zstring HtmlToPrintText(zstring& html);

// Replaces CONTENT with its plain text, wrapped into lines of at most 80
// columns: at the last space of the line when there is one, else inside the
// word. A record without CONTENT is left as it is.
void PrepareRecordForPrint(NameTaggedRecord& record);
