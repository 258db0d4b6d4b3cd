#include "XhtmlWriter.h"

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

void append_clean(std::string& out, std::string_view text, bool escape)
{
    std::size_t plain = 0;
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        const char* entity = nullptr;
        std::size_t skipped = 0;
        if (escape && c == '&')
            entity = "&amp;";
        else if (escape && c == '<')
            entity = "&lt;";
        else if (escape && c == '>')
            entity = "&gt;";
        else if (escape && c == '"')
            entity = "&quot;";
        else if (static_cast<unsigned char>(c) < 0x20 || c == '\x7F' || c == '\xC2' || c == '\xEF')
            skipped = forbidden(text, i);
        if (!entity && skipped == 0) {
            ++i;
            continue;
        }
        out.append(text.data() + plain, i - plain);
        if (entity) {
            out += entity;
            ++i;
        } else {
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
    if (out_.size() >= full_size && full_)
        full_();
}

void XhtmlWriter::begin_block(BlockKind kind, int level)
{
    if (!items_.empty()) {
        if (items_.back())
            out_ += "<br/>";
        items_.back() = true;
        block_.clear();
        return;
    }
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
    close_inline();
    out_ += "<br/>";
}

void XhtmlWriter::rule()
{
    out_ += "<hr/>\n";
}
