// What the record viewer and the title list are given. A text viewer lays out
// a long page, and above all a long word, slowly enough to freeze the window,
// so what it cannot lay out quickly is shown in part or broken into pieces.
// Only the shown text changes: the browser export and the printer take the
// record's own bytes.
#pragma once

#include "zstring.h"

#include <QString>

#include <cstddef>
#include <string_view>

// The note that ends a page shown in part.
extern const char* const shortened_note;  // "Recipe shortened for display"

// A page's HTML for the viewer, decoded as display_text does. A page longer
// than page_display_limit bytes is cut before that, never inside a tag, a
// character entity or a UTF-8 sequence, and ends with the note; the part
// shown decides between UTF-8 and Windows-1252. A run of more
// than 64 characters without a space, in the text between tags, gets a
// zero-width space before every 16th character after that, so it can wrap.
QString page_display_text(const zstring& page);
constexpr std::size_t page_display_limit = 32 * 1024;

// A title for the title list: at most its first KB, then "…".
QString title_display_text(std::string_view title);
