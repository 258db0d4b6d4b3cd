/*
 * Scans the raw bytes of an HTML page by pulling them straight from the stream's buffer, with no
 * document tree. find_text, skip_to and read_until are the primitives; read_next_tag reads one tag
 * from its "<" to its ">". find_block combines them: it finds "<NAME" followed by ">" or white
 * space, reads the rest of the opening tag, notes where the inner text begins, searches for the
 * closing tag and then seeks back to read the bytes between. Scans bypass the stream's own get(),
 * so mark_end sets the end-of-file state by hand. strip_tags removes tags, runs mkwhite and
 * removes character entities from a finished string.
 */
#include "htmlParser.h"

#include "html_text.h"

#include <string>

namespace {

constexpr int end_of_file = std::char_traits<char>::eof();

// The white space that ends a tag name.
inline bool is_white(int c)
{
    // Only these four end a tag name; form feed and vertical tab do not.
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The end of the file fails the stream, as a byte-wise get() would.
inline void mark_end(std::istream& is)
{
    // Setting failbit too makes every later scan on this stream return 0 at once.
    is.setstate(std::ios::eofbit | std::ios::failbit);
}

// Removes every character entity whole; any other "&" or ";" stays.
zstring remove_entities(zstring text)
{
    const std::string& in = text.str();
    std::size_t amp = in.find('&');
    // Without any "&" the text is handed back as it came, with no copy made.
    if (amp == std::string::npos)
        return text;
    std::string out;
    out.reserve(in.size());
    std::size_t copied = 0;
    while (amp != std::string::npos) {
        // A nonzero length marks an entity starting at amp. For "a&amp;b", a length of 5 at offset
        // 1 copies "a" and moves copied to 6, and the tail then adds "b".
        const std::size_t length = entity_length(in.data(), in.size(), amp);
        if (length) {
            out.append(in, copied, amp - copied);
            copied = amp + length;
        }
        // An "&" that starts no entity is left in the span that is copied later.
        amp = in.find('&', amp + 1);
    }
    out.append(in, copied, std::string::npos);
    return zstring(std::move(out));
}

}  // namespace

void htmlTag::reset()
{
    position = 0;
    name.clear();
    text.clear();
}

void htmlBlock::reset()
{
    // The tag's fields are cleared first, then the block's own.
    htmlTag::reset();
    close_position = 0;
    close_text.clear();
    inner_text.clear();
}

htmlParser::htmlParser()
    : open_delimiter_("<")
    , close_delimiter_(">")
{
}

int htmlParser::find_text(std::istream& is, const zstring& pattern, std::streamoff& position)
{
    if (!stream_ok(is))
        return 0;
    // The pattern is upper-cased once; each input byte is upper-cased below, ASCII letters only.
    zstring upper(pattern);
    upper.to_upper();
    position = 0;
    // An empty pattern matches nothing and reads nothing.
    if (upper.empty())
        return 0;
    // Offsets are counted from one position query instead of one per match.
    const std::streamoff base = is.tellg();
    std::streamoff consumed = 0;
    unsigned matched = 0;
    std::streambuf* buf = is.rdbuf();
    for (;;) {
        int c = buf->sbumpc();
        if (c == end_of_file) {
            mark_end(is);
            return 0;
        }
        ++consumed;
        if (c >= 'a' && c <= 'z')
            c -= 'a' - 'A';
        // The int from the buffer (0 to 255) is narrowed to char so it compares with the pattern's
        // bytes whether char is signed or not.
        if (static_cast<char>(c) == upper[matched]) {
            if (matched == 0)
                position = base + consumed - 1;
            if (++matched == upper.length())
                return 1;
        } else {
            // Searching "<B" in "<<B>" misses: the second "<" breaks the partial match, and "B"
            // then cannot start one.
            matched = 0;
        }
    }
}

int htmlParser::skip_to(char c, std::istream& is)
{
    if (!stream_ok(is))
        return 0;
    std::streambuf* buf = is.rdbuf();
    // sgetc peeks without consuming and snextc steps on, so a hit leaves the character unread.
    for (int ch = buf->sgetc(); ch != end_of_file; ch = buf->snextc())
        if (static_cast<char>(ch) == c)
            return 1;
    mark_end(is);
    return 0;
}

void htmlParser::read_until(char c, std::istream& is, zstring& out)
{
    if (!stream_ok(is))
        return;
    std::streambuf* buf = is.rdbuf();
    for (;;) {
        const int ch = buf->sbumpc();
        if (ch == end_of_file) {
            mark_end(is);
            return;
        }
        // The delimiter is consumed but not added to out.
        if (static_cast<char>(ch) == c)
            return;
        out.append(static_cast<char>(ch));
    }
}

int htmlParser::read_next_tag(std::istream& is, htmlTag& tag)
{
    // Cleared first, so a failed read leaves an empty tag behind.
    tag.reset();
    if (!stream_ok(is) || !skip_to(open_delimiter_[0], is))
        return 0;
    // skip_to left the "<" unread, so this is its offset and the text read next begins with it.
    tag.position = is.tellg();
    read_until(close_delimiter_[0], is, tag.text);
    const std::string& text = tag.text.str();
    // "<B class=x" gives end 2 and the name "B"; "</B" has no end and gives "/B"; a text of only
    // "<" gives an empty name.
    const std::size_t end = text.find_first_of(" \t\n\r<>", 1);
    tag.name = tag.text.substr(1, end == std::string::npos ? zstring::npos : static_cast<unsigned>(end - 1));
    // For "<>" the stream has already moved past the ">" although 0 is returned.
    return tag.name.empty() ? 0 : 1;
}

int htmlParser::find_block(const zstring& name, std::istream& is, htmlBlock& block)
{
    block.reset();
    if (!stream_ok(is))
        return 0;
    const zstring open_tag = open_delimiter_ + name;
    std::streambuf* buf = is.rdbuf();
    for (;;) {
        if (!find_text(is, open_tag, block.position))
            return 0;
        // The byte after "<NAME" is peeked, not consumed, so a mismatch such as "<BR>" lets the
        // search go on from there.
        const int next = buf->sgetc();
        if (next == end_of_file) {
            mark_end(is);
            return 0;
        }
        if (next == static_cast<unsigned char>(close_delimiter_[0]) || is_white(next))
            break;
    }
    // The text starts with the name as asked for, not as the page spells it, since find_text has
    // already consumed the matched bytes.
    block.text = open_tag;
    read_until(close_delimiter_[0], is, block.text);
    // An opening tag without a ">" before the end of the input yields no block.
    if (!stream_ok(is))
        return 0;
    // Asked for rather than computed from the tag text, which loses any
    // zero bytes of the tag.
    const std::streamoff inner_start = is.tellg();
    block.close_text = open_delimiter_ + "/" + name + close_delimiter_;
    if (!find_text(is, block.close_text, block.close_position))
        return 0;
    // read_span seeks back to inner_start and reads up to the closing tag's "<"; an empty inner
    // text gives 0.
    return read_span(is, block.inner_text, inner_start, block.close_position);
}

int htmlParser::read_span(std::istream& is, zstring& out, std::streamoff from, std::streamoff to)
{
    out.clear();
    // A failed tellg gives -1, which is turned away here.
    if (from < 0 || to < 0 || from >= to)
        return 0;
    is.seekg(from);
    std::string buffer(static_cast<std::size_t>(to - from), '\0');
    // Fewer bytes than the range holds fails the read.
    if (!is.read(&buffer[0], to - from))
        return 0;
    out = buffer.c_str();
    return 1;
}

zstring htmlParser::remove_between(const zstring& text, char open, char close)
{
    // The qualifier is needed because this member hides the free function of the same name.
    return ::remove_between(text, open, close);
}

zstring htmlParser::strip_tags(const zstring& text, char open, char close)
{
    zstring stripped = ::remove_between(text, open, close);
    stripped.mkwhite();
    // Handed on, not copied: a text without entities comes back as it is.
    return remove_entities(std::move(stripped));
}

bool htmlParser::is_element(const htmlTag& tag, const zstring& name)
{
    // The third argument is handed to ci_strcmp as it stands.
    if (ci_strcmp(tag.name.c_str(), name.c_str(), 1) != 0)
        return false;
    // The name must end the tag or be followed by white space, not by "<".
    const unsigned after_name = 1 + name.length();
    // For the name "B", the text "<B" (length 2) or "<B class=x" passes, but "<B<i" fails even
    // though its name reads "B", because "<" also ends a tag name.
    return tag.text.length() == after_name || is_white(static_cast<unsigned char>(tag.text[after_name]));
}
