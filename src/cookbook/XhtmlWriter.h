// A recipe page's flow written out as strict XHTML, for an EPUB.
#pragma once

#include "MarkupSink.h"

#include <functional>
#include <string>
#include <vector>

// Appends the flow to out as an XHTML body fragment: paragraphs, headings,
// lists and inline styles, every element closed. Inside a list item the
// blocks are written as lines of the item. Calls `full` whenever out holds
// more than about 256 KB, so that the caller can hand it on and clear it.
class XhtmlWriter : public MarkupSink {
public:
    XhtmlWriter(std::string& out, std::function<void()> full);

    void begin_block(BlockKind kind, int level) override;
    void end_block() override;
    void begin_list(ListKind kind) override;
    void end_list() override;
    void begin_item() override;
    void end_item() override;
    void text(std::string_view utf8, const TextStyle& style) override;
    void line_break() override;
    void rule() override;

private:
    void close_inline();
    void check_full();

    std::string& out_;
    std::function<void()> full_;
    // Per open list: whether its open item has a block yet.
    std::vector<bool> items_;
    std::vector<ListKind> lists_;
    // The element the open block is written as; empty inside an item.
    std::string block_;
    // The inline elements open, outermost first, and the style they give.
    std::vector<const char*> open_;
    TextStyle style_;
    std::string link_;
};

// Appends UTF-8 text with &, <, > and " escaped and the characters XML
// forbids left out.
void append_xhtml_escaped(std::string& out, std::string_view text);
// Appends well-formed UTF-8 markup with the characters XML forbids left out.
void append_xhtml_markup(std::string& out, std::string_view markup);
