#include "page_display.h"

#include "RecordText.h"
#include "html_text.h"

#include <QStringView>

const char* const shortened_note = "Recipe shortened for display";

namespace {

constexpr std::size_t title_display_limit = 1024;
// A run up to this many characters is left whole, as ordinary words are.
constexpr int unbroken_run = 64;
constexpr int break_every = 16;
constexpr char16_t zero_width_space = 0x200B;

bool is_continuation(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The cut moves back to the start of the UTF-8 sequence it would split.
std::size_t sequence_start(std::string_view bytes, std::size_t cut)
{
    std::size_t lead = cut;
    while (lead > 0 && cut - lead < 3 && is_continuation(bytes[lead]))
        --lead;
    return lead != cut && (static_cast<unsigned char>(bytes[lead]) & 0xC0) == 0xC0 ? lead : cut;
}

// A place at or before limit that is outside every tag, entity and UTF-8
// sequence.
std::size_t safe_cut(const std::string& bytes, std::size_t limit)
{
    std::size_t cut = limit;
    // Whether the cut is inside a tag depends only on the last "<" or ">".
    const std::size_t delimiter = bytes.find_last_of("<>", cut - 1);
    if (delimiter != std::string::npos && bytes[delimiter] == '<')
        cut = delimiter;
    for (std::size_t at = cut > longest_entity ? cut - longest_entity : 0; at < cut; ++at)
        if (bytes[at] == '&' && at + entity_length(bytes.data(), bytes.size(), at) > cut) {
            cut = at;
            break;
        }
    return sequence_start(bytes, cut);
}

bool is_break(char16_t c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == zero_width_space;
}

bool starts_with_ci(const char16_t* text, std::size_t size, std::size_t at, const char* word)
{
    for (; *word; ++word, ++at) {
        if (at >= size)
            return false;
        const char16_t c = text[at];
        if ((c >= 'A' && c <= 'Z' ? c + 32 : c) != static_cast<char16_t>(*word))
            return false;
    }
    return true;
}

// The end of a style sheet or script that starts at the tag at `at`, whose
// text must stay as it is; `at` itself when the tag opens neither.
std::size_t end_of_raw_text(const char16_t* text, std::size_t size, std::size_t at)
{
    for (const char* name : {"style", "script"}) {
        if (!starts_with_ci(text, size, at + 1, name))
            continue;
        const std::size_t after_name = at + 1 + std::char_traits<char>::length(name);
        if (after_name < size && text[after_name] != '>' && !is_break(text[after_name]))
            continue;
        const std::string closing = std::string("</") + name;
        for (std::size_t end = after_name; end < size; ++end)
            if (text[end] == '<' && starts_with_ci(text, size, end, closing.c_str()))
                return end;
        return size;
    }
    return at;
}

// Gives long runs of characters a place to wrap; tags, style sheets,
// scripts and entities are copied whole and an entity counts as one
// character. The text is copied only when something is inserted.
QString break_long_runs(const QString& text)
{
    const auto* s = reinterpret_cast<const char16_t*>(text.utf16());
    const std::size_t size = static_cast<std::size_t>(text.size());
    QString broken;
    std::size_t copied = 0;
    int run = 0;
    std::size_t i = 0;
    while (i < size) {
        const char16_t c = s[i];
        if (c == '<') {
            const std::size_t raw_end = end_of_raw_text(s, size, i);
            const qsizetype close = text.indexOf(QLatin1Char('>'), static_cast<qsizetype>(raw_end));
            i = close < 0 ? size : static_cast<std::size_t>(close) + 1;
            continue;
        }
        if (is_break(c)) {
            run = 0;
            ++i;
            continue;
        }
        std::size_t length = entity_length(s, size, i);
        if (!length)
            length = QChar::isHighSurrogate(c) && i + 1 < size && QChar::isLowSurrogate(s[i + 1]) ? 2 : 1;
        if (run >= unbroken_run && run % break_every == 0) {
            if (copied == 0)
                broken.reserve(text.size() + text.size() / break_every);
            broken.append(QStringView(s + copied, static_cast<qsizetype>(i - copied)));
            broken.append(QChar(zero_width_space));
            copied = i;
        }
        ++run;
        i += length;
    }
    if (copied == 0)
        return text;
    broken.append(QStringView(s + copied, static_cast<qsizetype>(size - copied)));
    return broken;
}

}  // namespace

QString page_display_text(const zstring& page)
{
    if (page.length() <= page_display_limit)
        return break_long_runs(display_text(page));
    const std::size_t cut = safe_cut(page.str(), page_display_limit);
    return break_long_runs(display_text(zstring(page.c_str(), cut)))
           + QStringLiteral("<hr><p><i>%1</i></p>").arg(QLatin1String(shortened_note));
}

QString title_display_text(std::string_view title)
{
    if (title.size() <= title_display_limit)
        return display_text(zstring(title.data(), title.size()));
    const std::size_t cut = sequence_start(title, title_display_limit);
    return display_text(zstring(title.data(), cut)) + QChar(0x2026);
}
