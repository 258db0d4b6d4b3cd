#include "search_marks.h"

#include "html_text.h"
#include "text_search.h"

#include <cstring>
#include <string>

const char* const search_mark_open = "<b><FONT COLOR=\"#0000ff\">";
const char* const search_mark_close = "</FONT></b>";

namespace {

// A stretch of the content: text that words may be found in, or bytes that
// stay as they are (a tag, an entity), or an occurrence to be marked.
struct Piece {
    enum Kind { text, fixed, marked };
    Kind kind;
    std::size_t from;
    std::size_t to;
};

void add_text(std::vector<Piece>& pieces, std::size_t from, std::size_t to)
{
    if (from < to)
        pieces.push_back({Piece::text, from, to});
}

std::vector<Piece> split_content(const std::string& content)
{
    std::vector<Piece> pieces;
    const std::size_t size = content.size();
    std::size_t text_start = 0;
    for (std::size_t at = content.find_first_of("<&"); at != std::string::npos;
         at = content.find_first_of("<&", at)) {
        std::size_t end = at + 1;
        if (content[at] == '<') {
            const std::size_t close = content.find('>', at + 1);
            end = close == std::string::npos ? size : close + 1;
        } else if (const std::size_t length = entity_length(content.data(), size, at)) {
            end = at + length;
        } else {
            at = end;  // an "&" that starts no entity is text
            continue;
        }
        add_text(pieces, text_start, at);
        pieces.push_back({Piece::fixed, at, end});
        text_start = at = end;
    }
    add_text(pieces, text_start, size);
    return pieces;
}

// Splits every text piece at the word's occurrences. The content is searched
// as a whole and a hit that does not lie within one text piece is skipped,
// so each byte is looked at about once.
void mark_word(const std::string& content, const std::string& word, std::vector<Piece>& pieces,
               std::vector<Piece>& result)
{
    const std::size_t width = word.size();
    result.clear();
    std::size_t hit = 0;
    bool searched = false;
    for (const Piece& piece : pieces) {
        if (piece.kind != Piece::text) {
            result.push_back(piece);
            continue;
        }
        std::size_t from = piece.from;
        for (;;) {
            if (!searched || (hit != std::string::npos && hit < from)) {
                hit = find_text(content, word, from, true);
                searched = true;
            }
            if (hit == std::string::npos || hit + width > piece.to)
                break;
            add_text(result, from, hit);
            result.push_back({Piece::marked, hit, hit + width});
            from = hit + width;
        }
        add_text(result, from, piece.to);
    }
    pieces.swap(result);
}

}  // namespace

zstring mark_words(const zstring& content, const std::vector<zstring>& words)
{
    const std::string& bytes = content.str();
    std::vector<Piece> pieces = split_content(bytes);
    std::vector<Piece> scratch;
    for (const zstring& word : words)
        if (!word.empty())
            mark_word(bytes, word.str(), pieces, scratch);

    const std::size_t open_size = std::strlen(search_mark_open);
    const std::size_t close_size = std::strlen(search_mark_close);
    std::size_t size = bytes.size();
    for (const Piece& piece : pieces)
        if (piece.kind == Piece::marked)
            size += open_size + close_size;
    std::string marked;
    marked.reserve(size);
    for (const Piece& piece : pieces) {
        if (piece.kind == Piece::marked)
            marked.append(search_mark_open, open_size);
        marked.append(bytes, piece.from, piece.to - piece.from);
        if (piece.kind == Piece::marked)
            marked.append(search_mark_close, close_size);
    }
    return zstring(std::move(marked));
}
