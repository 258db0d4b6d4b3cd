/*
 * Writes the flow as nested XHTML into a caller's string: begin_block and end_block open and close
 * one block element, the list and item calls nest lists, and text reopens inline elements whenever
 * the style changes. Every piece of text and every link target passes append_xhtml_escaped, which
 * drops the characters XML forbids. After each block, item and text, check_full lets the caller
 * drain the string.
 */
#include "XhtmlWriter.h"

#include <array>
#include <utility>

namespace {

constexpr std::size_t full_size = 256 * 1024;

const char* list_element(ListKind kind)
{
    return kind == ListKind::bullets ? "ul" : "ol";
}

const char* list_type(ListKind kind)
{
    switch (kind) {
    case ListKind::lower_alpha:
        return " type=\"a\"";
    case ListKind::upper_alpha:
        return " type=\"A\"";
    case ListKind::lower_roman:
        return " type=\"i\"";
    case ListKind::upper_roman:
        return " type=\"I\"";
    case ListKind::bullets:
    case ListKind::decimal:
        break;
    }
    return "";
}

std::string block_element(BlockKind kind, int level)
{
    switch (kind) {
    case BlockKind::heading:
        return "h" + std::to_string(level);
    case BlockKind::facts:
        return "p class=\"facts\"";
    case BlockKind::note:
        return "p class=\"scale\"";
    case BlockKind::about:
        return "p class=\"about\"";
    case BlockKind::paragraph:
        break;
    }
    return "p";
}

// The length of a character XML forbids at `at`, or 0: control characters
// other than white space, C1 controls, U+FFFE and U+FFFF.
std::size_t forbidden(std::string_view text, std::size_t at)
{
    // A lead byte 0xC2 or 0xEF too near the end to complete its sequence returns 0 and is kept.
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte < 0x20)
        return byte == '\t' || byte == '\n' || byte == '\r' ? 0 : 1;
    if (byte == 0x7F)
        return 1;
    if (byte == 0xC2 && at + 1 < text.size() && static_cast<unsigned char>(text[at + 1]) <= 0x9F)
        return 2;
    if (byte == 0xEF && at + 2 < text.size() && text[at + 1] == '\xBF' &&
        (text[at + 2] == '\xBE' || text[at + 2] == '\xBF'))
        return 3;
    return 0;
}

// What a byte asks for: nothing, a look whether it starts a character XML
// forbids, or an entity when text is escaped.
enum : unsigned char { plain_byte, maybe_forbidden, escaped_byte };

const std::array<unsigned char, 256>& byte_kinds()
{
    // Built once, on first use. Bytes below 0x20 other than tab, newline and return, and 0x7F,
    // 0xC2 and 0xEF, go to forbidden; the four XML specials get an entity; every other byte,
    // including other UTF-8 lead and continuation bytes, is copied as it is.
    static const std::array<unsigned char, 256> kinds = [] {
        std::array<unsigned char, 256> table{};
        for (int c = 0; c < 0x20; ++c)
            table[static_cast<std::size_t>(c)] = c == '\t' || c == '\n' || c == '\r' ? plain_byte : maybe_forbidden;
        for (const unsigned char c : {0x7F, 0xC2, 0xEF})
            table[c] = maybe_forbidden;
        for (const unsigned char c : {'&', '<', '>', '"'})
            table[c] = escaped_byte;
        return table;
    }();
    return kinds;
}

const char* entity_of(char c)
{
    switch (c) {
    case '&':
        return "&amp;";
    case '<':
        return "&lt;";
    case '>':
        return "&gt;";
    default:
        // Called only for the four bytes byte_kinds marks, so the default is the double quote.
        return "&quot;";
    }
}

void append_clean(std::string& out, std::string_view text, bool escape)
{
    const std::array<unsigned char, 256>& kinds = byte_kinds();
    // plain marks the start of bytes not yet copied; they are appended in one run when a byte
    // needing work is met, and at the end. With escape, "a<b" appends "a", then "&lt;", then "b".
    std::size_t plain = 0;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char kind = kinds[static_cast<unsigned char>(text[i])];
        const std::size_t skipped = kind == maybe_forbidden ? forbidden(text, i) : 0;
        if (kind == plain_byte || (kind == escaped_byte && !escape) || (kind == maybe_forbidden && skipped == 0)) {
            ++i;
            continue;
        }
        out.append(text.data() + plain, i - plain);
        if (kind == escaped_byte) {
            out += entity_of(text[i]);
            ++i;
        } else {
            // A forbidden character's bytes are skipped, so they never reach out.
            i += skipped;
        }
        plain = i;
    }
    out.append(text.data() + plain, text.size() - plain);
}

}  // namespace

void append_xhtml_escaped(std::string& out, std::string_view text)
{
    append_clean(out, text, true);
}

void append_xhtml_markup(std::string& out, std::string_view markup)
{
    append_clean(out, markup, false);
}

XhtmlWriter::XhtmlWriter(std::string& out, std::function<void()> full)
    : out_(out)
    , full_(std::move(full))
{
}

void XhtmlWriter::check_full()
{
    // Nothing clears out here: while it stays at or above the limit, each later check calls full
    // again.
    if (out_.size() >= full_size && full_)
        full_();
}

void XhtmlWriter::begin_block(BlockKind kind, int level)
{
    // Inside an item, the first block writes nothing and each later one writes a <br/>; block_ is
    // cleared so end_block writes no closing tag.
    if (!items_.empty()) {
        if (items_.back())
            out_ += "<br/>";
        items_.back() = true;
        block_.clear();
        return;
    }
    // block_ keeps any class attribute, as in p class="facts"; end_block closes with the part
    // before the first space.
    block_ = block_element(kind, level);
    out_ += '<';
    out_ += block_;
    out_ += '>';
}

void XhtmlWriter::end_block()
{
    close_inline();
    if (!block_.empty()) {
        out_ += "</";
        // For a name with no space, such as h2, find gives npos and the whole name is appended.
        out_.append(block_, 0, block_.find(' '));
        out_ += ">\n";
        block_.clear();
    }
    check_full();
}

void XhtmlWriter::begin_list(ListKind kind)
{
    out_ += '<';
    out_ += list_element(kind);
    out_ += list_type(kind);
    out_ += '>';
    lists_.push_back(kind);
}

void XhtmlWriter::end_list()
{
    out_ += "</";
    out_ += list_element(lists_.back());
    out_ += '>';
    lists_.pop_back();
    // A newline follows only the outermost list.
    if (lists_.empty())
        out_ += '\n';
}

void XhtmlWriter::begin_item()
{
    out_ += "<li>";
    items_.push_back(false);
}

void XhtmlWriter::end_item()
{
    out_ += "</li>";
    items_.pop_back();
    check_full();
}

void XhtmlWriter::close_inline()
{
    // Closed innermost first; style_ and link_ are then reset so that the next text opens its
    // elements again.
    while (!open_.empty()) {
        out_ += "</";
        out_ += open_.back();
        out_ += '>';
        open_.pop_back();
    }
    style_ = TextStyle();
    link_.clear();
}

void XhtmlWriter::text(std::string_view utf8, const TextStyle& style)
{
    // Any change of style or link closes every inline element and reopens the wanted ones, the
    // link outermost and then b, i, u, s, sup and sub in that fixed order, so the elements never
    // overlap.
    if (style != style_ || style.link != link_) {
        close_inline();
        if (!style.link.empty()) {
            link_ = style.link;
            out_ += "<a href=\"";
            append_xhtml_escaped(out_, link_);
            out_ += "\">";
            open_.push_back("a");
        }
        const std::pair<bool, const char*> elements[] = {
            {style.bold, "b"},
            {style.italic, "i"},
            {style.underline, "u"},
            {style.strike, "s"},
            {style.shift == TextStyle::Shift::superscript, "sup"},
            {style.shift == TextStyle::Shift::subscript, "sub"},
        };
        for (const auto& [on, name] : elements) {
            if (!on)
                continue;
            out_ += '<';
            out_ += name;
            out_ += '>';
            open_.push_back(name);
        }
        style_ = style;
        style_.link = link_;
    }
    append_xhtml_escaped(out_, utf8);
    check_full();
}

void XhtmlWriter::line_break()
{
    // Inline elements close before the break and reopen with the next text, so <br/> never sits
    // inside them.
    close_inline();
    out_ += "<br/>";
}

void XhtmlWriter::rule()
{
    out_ += "<hr/>\n";
}
