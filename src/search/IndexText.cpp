/*
 * Folds text for the index to compare: each character is lower-cased and compatibility-decomposed
 * with its marks dropped, and a short table spells out the letters that decomposition leaves
 * whole. ASCII is folded inline and characters below table_end come from a table filled once;
 * append_folded walks bytes as UTF-8 or Windows-1252 and, for HTML, turns tags into spaces and
 * entities into their characters first.
 */
#include "IndexText.h"

#include "HtmlText.h"
#include "html_text.h"

#include <QList>
#include <QString>

#include <vector>

namespace {

// Letters that no decomposition takes apart.
const struct {
    char32_t letter;
    const char* spelled;
} spelled_out[] = {
    {U'ß', "ss"}, {U'ẞ', "ss"}, {U'œ', "oe"}, {U'Œ', "oe"}, {U'æ', "ae"}, {U'Æ', "ae"}, {U'ø', "o"},
    {U'Ø', "o"},  {U'ł', "l"},  {U'Ł', "l"},  {U'đ', "d"},  {U'Đ', "d"},  {U'ı', "i"},
};

std::string fold_char(char32_t c)
{
    // The table is checked first because decomposition would leave these letters whole.
    for (const auto& letter : spelled_out)
        if (letter.letter == c)
            return letter.spelled;
    // For example, é decomposes into e and a combining accent; the accent is a mark and is
    // skipped, which leaves "e".
    const QString decomposed = QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_KD);
    std::string folded;
    for (const char32_t part : decomposed.toUcs4()) {
        if (QChar::isMark(part))
            continue;
        append_utf8(folded, QChar::toLower(part));
    }
    return folded;
}

// The folds of the characters most text is written in, made once.
constexpr char32_t table_end = 0x3000;

const std::string& table_fold(char32_t c)
{
    // Slots below 0x80 stay empty because append_fold lowers ASCII itself; the static is built on
    // first use and reused by every later call.
    static const std::vector<std::string> table = [] {
        std::vector<std::string> folds(table_end);
        for (char32_t n = 0x80; n < table_end; ++n)
            folds[n] = fold_char(n);
        return folds;
    }();
    return table[c];
}

void append_fold(std::string& out, char32_t c)
{
    if (c < 0x80)
        out += static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
    else if (c < table_end)
        out += table_fold(c);
    else
        out += fold_char(c);
}

// The character at `at`, moving past it.
char32_t next_char(std::string_view bytes, std::size_t& at, TextEncoding encoding)
{
    const auto byte = static_cast<unsigned char>(bytes[at]);
    // In Windows-1252 each byte is one character, and bytes below 0x80 mean the same in both
    // encodings.
    if (byte < 0x80 || encoding == TextEncoding::windows1252) {
        ++at;
        return byte < 0x80 ? byte : windows1252_char(byte);
    }
    std::size_t length = 1;
    const char32_t c = utf8_char(bytes, at, length);
    at += length;
    return c;
}

}  // namespace

std::string folded_text(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    append_folded(out, utf8, TextEncoding::utf8, false);
    return out;
}

void append_folded(std::string& out, std::string_view bytes, TextEncoding encoding, bool html)
{
    std::size_t at = 0;
    while (at < bytes.size()) {
        const char byte = bytes[at];
        // A '<' with no '>' after it is not a tag and is folded as text.
        if (html && byte == '<') {
            const std::size_t close = bytes.find('>', at);
            if (close != std::string_view::npos) {
                out += ' ';
                at = close + 1;
                continue;
            }
        }
        if (html && byte == '&') {
            if (const std::size_t length = entity_length(bytes.data(), bytes.size(), at)) {
                const QString entity = QString::fromLatin1(bytes.data() + at, static_cast<qsizetype>(length));
                const QString decoded = decode_entities(entity);
                // An entity that decodes to itself is left to be folded byte by byte like other
                // text.
                if (decoded != entity) {
                    for (const char32_t c : decoded.toUcs4())
                        append_fold(out, c);
                    at += length;
                    continue;
                }
            }
        }
        append_fold(out, next_char(bytes, at, encoding));
    }
}
