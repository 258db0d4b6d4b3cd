// A recipe page as a well-formed flow of blocks, lists and styled text: what
// the markup reader makes of any page, and what the PDF and EPUB writers
// take.
#pragma once

#include <string_view>

enum class BlockKind {
    paragraph,
    heading,  // with a level from 1 to 6
    facts,    // the yield and times of a recipe
    note,     // a remark on the page, such as the scale it is shown at
    about,    // categories, author and source, in smaller type
};

enum class ListKind { bullets, decimal, lower_alpha, upper_alpha, lower_roman, upper_roman };

struct TextStyle {
    enum class Shift { none, superscript, subscript };

    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    Shift shift = Shift::none;
    // A web or mail address the text leads to; empty for none.
    std::string_view link;

    bool operator==(const TextStyle& other) const
    {
        return bold == other.bold && italic == other.italic && underline == other.underline &&
               strike == other.strike && shift == other.shift && link == other.link;
    }
    bool operator!=(const TextStyle& other) const { return !(*this == other); }
};

// The reader promises: blocks never nest, and text and line breaks come only
// inside a block; an item holds blocks and lists and comes only inside a
// list; a list comes at the top or inside an item; every begin has its end.
// Text is UTF-8 without characters XML forbids, its white space already
// collapsed; a long text may come in several pieces.
class MarkupSink {
public:
    virtual ~MarkupSink() = default;

    virtual void begin_block(BlockKind kind, int level) = 0;
    virtual void end_block() = 0;
    virtual void begin_list(ListKind kind) = 0;
    virtual void end_list() = 0;
    virtual void begin_item() = 0;
    virtual void end_item() = 0;
    virtual void text(std::string_view utf8, const TextStyle& style) = 0;
    virtual void line_break() = 0;
    // A horizontal rule between blocks.
    virtual void rule() = 0;
};
