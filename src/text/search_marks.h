// Search words marked in bold blue on a recipe's page.
#pragma once

#include "text_encoding.h"
#include "zstring.h"

#include <vector>

extern const char* const search_mark_open;   // <b><FONT COLOR="#0000ff">
extern const char* const search_mark_close;  // </FONT></b>

// The content with every occurrence of each word, whatever its letter case,
// wrapped in the marks; the occurrence keeps its own case. The words are
// looked for as the content shows them, in its encoding, with letters folded
// as WordPattern folds them (ASCII letters in any encoding). The words
// are marked one after the other in their order, each only in the text
// between tags: never inside a tag (from "<" to the next ">", or to the end
// when none follows), a character entity or the mark of an earlier word. So
// the content grows by exactly one mark per occurrence, in time linear in
// its size for each word. Empty words mark nothing.
zstring mark_words(const zstring& content, const std::vector<zstring>& words, TextEncoding encoding);
