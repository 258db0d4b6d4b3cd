// Turns a recipe HTML page into records with the fields TITLE and CONTENT,
// one per recipe. A recipe begins with a bold element holding its title and
// runs up to the next bold element that begins a recipe. The text of script
// and style elements is program code: it is never recipe text, and a bold
// tag inside it begins nothing.
#pragma once

#include "file.h"
#include "htmlParser.h"
#include "name_tagged_record.h"
#include "PageInputStream.h"
#include "zstring.h"

#include <ios>
#include <istream>

class TovinConverter : public htmlParser {
public:
    // 1 when the page is open for reading; 0 with "File Not Found." or
    // "Unable to open file for reading." in the message.
    int open_input(const File& page, zstring& message);
    // 1 when a complete record was produced; 0 at the end of the page or on a
    // failed stream, and for every call after that. The scratch string is
    // left empty after a complete record.
    int read_record(NameTaggedRecord& record, zstring& scratch);

    // The plain upper-case text of the next bold element; empty when none
    // was read. The stream then stands on the "<" of its closing tag.
    zstring read_title(std::istream& is);
    // The recipe text from the current position up to the next bold element
    // that begins a recipe, or to the end of the file.
    zstring read_content(std::istream& is);
    // The bytes from start to end as "<P>" text "</P>", one "<BR>" per line
    // break; the stream then stands at end.
    zstring extract_content(std::istream& is, std::streamoff start, std::streamoff end);

    // For progress: the bytes of the page read so far (all of them once the
    // page has ended) and the page's size when it was opened.
    std::streamoff bytes_read();
    std::streamoff page_size() const { return page_size_; }

private:
    // Moves the stream to the "<" of the next bold tag that stands outside
    // script and style elements; false when there is none.
    bool to_next_bold_tag(std::istream& is);
    // Whether the bold element whose opening tag ends just before the stream
    // position begins a new recipe: it does unless its text, up to the next
    // "</B>", holds a ":". Leaves the stream where it was unless the answer
    // is true.
    bool begins_recipe(std::istream& is);

    File input_;
    PageInputStream input_stream_;
    std::streamoff page_size_ = 0;
    // What the last look at a bold element's text found: after the ">" at
    // `from`, the next "</B>" at `close` (-1: none up to the end of the file)
    // and the last ":" before it. Reused for the bold tags inside that text,
    // so nested bold tags cost one pass.
    struct BoldText {
        std::streamoff from = -1;
        std::streamoff close = -1;
        std::streamoff last_colon = -1;
    } bold_text_;
};
