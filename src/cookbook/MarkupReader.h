// Reads a recipe page's HTML, as old pages wrote it (tags left open, any
// letter case, entities) or well-formed, into the flow a cookbook writer
// takes: paragraphs, headings, lists with their items, bold, italic and
// links. Whatever else a page holds gives its text only; scripts, styles,
// pictures and comments give nothing. Links lead only to web and mail
// addresses.
#pragma once

#include <string_view>

class MarkupSink;

struct MarkupOptions {
    // Added to every heading's level (at most 6): a page's own headings
    // stand below the title the cookbook gives the recipe.
    int heading_shift = 0;
};

// Reads the page, UTF-8 bytes, in one pass. A text is never handed on in
// pieces longer than about 64 KB.
void read_markup(std::string_view html, MarkupSink& sink, const MarkupOptions& options = {});
