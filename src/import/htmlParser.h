// A forward scanner over the raw bytes of an HTML page: no document tree, just
// finding texts, tags and element contents in a seekable binary stream.
#pragma once

#include "zstring.h"

#include <ios>
#include <istream>

// One tag as read from the stream.
class htmlTag {
public:
    virtual ~htmlTag() = default;
    virtual void reset();

    std::streamoff position = 0;  // offset of the tag's "<"
    zstring name;                 // e.g. "B", "/B", "P"
    zstring text;                 // from the "<" up to, not including, the ">"
};

// One element with the bytes between its opening and its closing tag.
class htmlBlock : public htmlTag {
public:
    void reset() override;

    std::streamoff close_position = 0;  // offset of the closing tag's "<"
    zstring close_text;                 // the closing tag searched for, e.g. "</B>"
    zstring inner_text;
};

// Every scan reads one byte at a time through the stream's own buffer. Once
// the stream has failed (the end of the file included) every scan returns 0
// without reading.
class htmlParser {
public:
    htmlParser();

    // Case-insensitive (ASCII) forward search; on success the stream stands
    // on the byte after the match and position holds the match's offset. A
    // byte that breaks a partial match is not tried again as a match start.
    int find_text(std::istream& is, const zstring& pattern, std::streamoff& position);
    // Leaves the stream standing on the character.
    int skip_to(char c, std::istream& is);
    // Appends the bytes before the character (zero bytes dropped) and
    // consumes the character.
    void read_until(char c, std::istream& is, zstring& out);
    // 1 when a tag with a non-empty name was read; the stream then stands
    // after its ">".
    int read_next_tag(std::istream& is, htmlTag& tag);
    // The next element named exactly `name` (any letter case): "<B" must be
    // followed by ">" or white space, so "<BR>" is no B element. 1 when the
    // element and a non-empty inner text were read; the stream then stands on
    // the "<" of the closing tag.
    int find_block(const zstring& name, std::istream& is, htmlBlock& block);
    // The bytes from `from` up to `to` (a zero byte ends the text early); the
    // stream then stands at `to`. 0 for an empty or unknown range.
    int read_span(std::istream& is, zstring& out, std::streamoff from, std::streamoff to);

    // Drops every open and close character and whatever stands from an open
    // character to the next close character.
    static zstring remove_between(const zstring& text, char open, char close);
    // Removes the tags, blanks control bytes and removes character entities:
    // "&" with one to ten letters, digits or "#" and then ";". Any other "&"
    // or ";" stays.
    static zstring strip_tags(const zstring& text, char open, char close);

    // True when the tag text is the opening tag of the element `name`.
    static bool is_element(const htmlTag& tag, const zstring& name);

protected:
    zstring open_delimiter_;
    zstring close_delimiter_;
};
