/*
 * Turns a UTF-8 word into two byte strings of equal length in the text's encoding, one as typed
 * and one with each letter in its other case, so a search can accept either byte at each position.
 * Because the forms are compared byte by byte, characters whose two cases differ in more than one
 * byte are recorded as spans. find then rejects any candidate where such a span matches neither
 * form whole.
 */
#include "word_pattern.h"

#include "text_search.h"

#include <QChar>

#include <cstring>

namespace {

// The character in the encoding's bytes; false when it has none there.
bool encode(char32_t c, TextEncoding encoding, std::string& bytes)
{
    // Cleared first, so the caller's buffer holds only this character.
    bytes.clear();
    if (encoding == TextEncoding::utf8) {
        append_utf8(bytes, c);
        return true;
    }
    unsigned char byte = 0;
    if (!windows1252_byte(c, byte))
        return false;
    bytes += static_cast<char>(byte);
    return true;
}

// The other case of a character, or the character itself when it has none
// that is written in as many bytes.
char32_t other_case(char32_t c, TextEncoding encoding, const std::string& own)
{
    const char32_t lower = QChar::toLower(c);
    const char32_t other = lower != c ? lower : QChar::toUpper(c);
    std::string bytes;
    return other != c && encode(other, encoding, bytes) && bytes.size() == own.size() ? other : c;
}

unsigned differing_bytes(const std::string& a, const std::string& b)
{
    unsigned n = 0;
    // Only a is walked, because both strings hold one character's two cases of equal size.
    for (std::size_t i = 0; i < a.size(); ++i)
        n += a[i] != b[i];
    return n;
}

}  // namespace

WordPattern::WordPattern(std::string_view word, TextEncoding encoding, bool ignore_case)
{
    // Invalid UTF-8 is kept byte for byte and only ASCII letters are folded, by flipping bit 0x20
    // ('a' 0x61 becomes 'A' 0x41). No span is recorded, because each fold changes a single byte.
    if (!is_valid_utf8(word)) {
        form_.assign(word);
        other_form_ = form_;
        if (ignore_case)
            for (char& c : other_form_)
                if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
                    c = static_cast<char>(c ^ 0x20);
        folds_ = form_ != other_form_;
        return;
    }
    std::string own;
    std::string other;
    for (std::size_t at = 0; at < word.size();) {
        std::size_t length = 0;
        const char32_t c = utf8_char(word, at, length);
        at += length;
        // One character the encoding cannot write empties the whole pattern, so find returns npos.
        if (!encode(c, encoding, own)) {
            form_.clear();
            other_form_.clear();
            mixed_.clear();
            return;
        }
        // This encode cannot fail: other_case returns either c, already written above, or a
        // character it has just written itself.
        encode(ignore_case ? other_case(c, encoding, own) : c, encoding, other);
        // Example: ÿ and Ÿ in UTF-8 differ in both bytes, so a span of 2 at this offset is kept,
        // and ſ, which mixes their bytes, is refused later.
        if (differing_bytes(own, other) > 1)
            mixed_.push_back({form_.size(), own.size()});
        form_ += own;
        other_form_ += other;
    }
    folds_ = form_ != other_form_;
}

std::size_t WordPattern::find(std::string_view text, std::size_t from) const
{
    // A from equal to the text size is allowed and finds nothing in the empty rest.
    if (empty() || from > text.size())
        return std::string::npos;
    // One string when no byte has another case: the plain comparison is the fastest.
    const char* other = folds_ ? other_form_.data() : form_.data();
    while (true) {
        const std::size_t at = find_either(text.data() + from, text.size() - from, form_.data(), other, form_.size());
        if (at == std::string::npos)
            return at;
        if (whole_characters(text.data() + from + at))
            return from + at;
        // Offsets from find_either count from `from`, so a candidate broken inside a span moves
        // the search to one byte past its start.
        from += at + 1;
    }
}

bool WordPattern::whole_characters(const char* at) const
{
    // Only the recorded spans are checked here, and each must equal one form whole.
    for (const Span& span : mixed_)
        if (std::memcmp(at + span.from, form_.data() + span.from, span.size) != 0
            && std::memcmp(at + span.from, other_form_.data() + span.from, span.size) != 0)
            return false;
    return true;
}
