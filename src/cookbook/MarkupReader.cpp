#include "MarkupReader.h"

#include "MarkupSink.h"
#include "html_entities.h"
#include "html_text.h"
#include "text_encoding.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// Text is handed on in pieces of about this size, so that a huge paragraph
// never has to be held whole.
constexpr std::size_t piece_size = 64 * 1024;

bool is_space(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

bool is_letter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool starts_with_lower(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (lower(text[i]) != prefix[i])
            return false;
    return true;
}

// Whether XML may hold the character: a page's control characters, and
// those C1 and non-characters a record's bytes can bring, are left out.
bool allowed_character(char32_t c)
{
    if (c < 0x20)
        return c == '\t' || c == '\n' || c == '\r';
    if (c >= 0x7F && c <= 0x9F)
        return false;
    return c != 0xFFFE && c != 0xFFFF && !(c >= 0xD800 && c <= 0xDFFF);
}

// Where a link may lead: web and mail addresses without white space.
bool allowed_link(std::string_view href)
{
    if (!starts_with_lower(href, "http://") && !starts_with_lower(href, "https://") &&
        !starts_with_lower(href, "mailto:"))
        return false;
    for (const char c : href)
        if (static_cast<unsigned char>(c) <= ' ' || c == '"' || c == '<' || c == '>' || c == '\x7F')
            return false;
    return true;
}

// A start or end tag: its name in lower case and the attributes a cookbook
// reads.
struct Tag {
    std::string name;
    bool end = false;
    std::string href;
    std::string css_class;
    std::string type;
};

// Entities decoded into UTF-8; an "&" that starts no known entity stays.
void append_decoded(std::string& out, std::string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&') {
            const std::size_t length = entity_length(text.data(), text.size(), i);
            const char32_t code = length ? html_entity_code(text.substr(i + 1, length - 2)) : 0;
            if (code != 0) {
                if (allowed_character(code))
                    append_utf8(out, code);
                i += length - 1;
                continue;
            }
        }
        out += text[i];
    }
}

class Reader {
public:
    Reader(std::string_view html, MarkupSink& sink, const MarkupOptions& options)
        : html_(html)
        , sink_(sink)
        , options_(options)
        , last_close_(html.rfind('>'))
        , last_double_quote_(html.rfind('"'))
        , last_single_quote_(html.rfind('\''))
    {
    }

    void run()
    {
        std::size_t at = 0;
        while (at < html_.size()) {
            const void* found = std::memchr(html_.data() + at, '<', html_.size() - at);
            const std::size_t open = found ? static_cast<std::size_t>(static_cast<const char*>(found) - html_.data())
                                           : html_.size();
            add_text(html_.substr(at, open - at));
            if (open == html_.size())
                break;
            at = markup(open);
        }
        close_block();
        while (!lists_.empty())
            pop_list();
    }

private:
    struct OpenList {
        ListKind kind;
        bool item_open;
    };

    // What starts at "<": a tag, a comment or a declaration, which is read and
    // acted on; or a "<" that is text. Returns where reading goes on.
    std::size_t markup(std::size_t open)
    {
        const std::string_view rest = html_.substr(open);
        if (rest.substr(0, 4) == "<!--") {
            const std::size_t end = html_.find("-->", open + 4);
            return end == std::string_view::npos ? html_.size() : end + 3;
        }
        if (rest.size() > 1 && (rest[1] == '!' || rest[1] == '?')) {
            const std::size_t end = html_.find('>', open);
            return end == std::string_view::npos ? html_.size() : end + 1;
        }
        Tag tag;
        const std::size_t end = read_tag(open, tag);
        if (end == 0) {
            add_text(rest.substr(0, 1));
            return open + 1;
        }
        flush_run();
        if (!tag.end && (tag.name == "script" || tag.name == "style" || tag.name == "title"))
            return skip_raw_text(end, tag.name);
        act_on(tag);
        return end;
    }

    // Reads the tag at open; the position after its ">", or 0 when no tag
    // starts there. A tag ends at the first ">" outside its quoted values;
    // a quote that never closes ends at the next ">". Every tag read is
    // passed over, and a "<" that starts none costs little, so a page is
    // read in linear time whatever it holds.
    std::size_t read_tag(std::size_t open, Tag& tag) const
    {
        if (last_close_ == std::string_view::npos || open >= last_close_)
            return 0;
        std::size_t at = open + 1;
        if (html_[at] == '/') {
            tag.end = true;
            ++at;
        }
        if (!is_letter(html_[at]))
            return 0;
        while (is_letter(html_[at]) || (html_[at] >= '0' && html_[at] <= '9'))
            tag.name += lower(html_[at++]);
        // Attributes: name, optionally = and a value, quoted or not.
        for (;;) {
            while (is_space(html_[at]) || html_[at] == '/')
                ++at;
            if (html_[at] == '>')
                return at + 1;
            std::string name;
            while (!is_space(html_[at]) && html_[at] != '=' && html_[at] != '>' && html_[at] != '/')
                name += lower(html_[at++]);
            while (is_space(html_[at]))
                ++at;
            std::string_view value;
            if (html_[at] == '=') {
                ++at;
                while (is_space(html_[at]))
                    ++at;
                const char quote = html_[at];
                if (quote == '"' || quote == '\'') {
                    const std::size_t last = quote == '"' ? last_double_quote_ : last_single_quote_;
                    std::size_t close = last > at ? html_.find(quote, at + 1) : std::string_view::npos;
                    if (close == std::string_view::npos || close > last_close_)
                        close = html_.find('>', at + 1);
                    value = html_.substr(at + 1, close - at - 1);
                    at = html_[close] == '>' ? close : close + 1;
                } else {
                    const std::size_t start = at;
                    while (!is_space(html_[at]) && html_[at] != '>')
                        ++at;
                    value = html_.substr(start, at - start);
                }
            }
            if (name == "href")
                append_decoded(tag.href, value);
            else if (name == "class")
                tag.css_class = value;
            else if (name == "type")
                tag.type = value;
        }
    }

    // Past the end tag of a script, style or title, or to the end.
    std::size_t skip_raw_text(std::size_t from, const std::string& name) const
    {
        for (std::size_t at = html_.find("</", from); at != std::string_view::npos; at = html_.find("</", at + 2)) {
            if (starts_with_lower(html_.substr(at + 2), name)) {
                const std::size_t end = html_.find('>', at);
                return end == std::string_view::npos ? html_.size() : end + 1;
            }
        }
        return html_.size();
    }

    static bool has_class(const std::string& classes, std::string_view name)
    {
        std::size_t at = 0;
        while (at < classes.size()) {
            while (at < classes.size() && is_space(classes[at]))
                ++at;
            std::size_t end = at;
            while (end < classes.size() && !is_space(classes[end]))
                ++end;
            if (std::string_view(classes).substr(at, end - at) == name)
                return true;
            at = end;
        }
        return false;
    }

    static ListKind ordered_kind(const std::string& type)
    {
        if (type == "a")
            return ListKind::lower_alpha;
        if (type == "A")
            return ListKind::upper_alpha;
        if (type == "i")
            return ListKind::lower_roman;
        if (type == "I")
            return ListKind::upper_roman;
        return ListKind::decimal;
    }

    static int& count_down(int& counter)
    {
        if (counter > 0)
            --counter;
        return counter;
    }

    void act_on(const Tag& tag)
    {
        const std::string& n = tag.name;
        if (n == "b" || n == "strong")
            tag.end ? count_down(bold_) : ++bold_;
        else if (n == "i" || n == "em" || n == "cite" || n == "var" || n == "dfn")
            tag.end ? count_down(italic_) : ++italic_;
        else if (n == "u" || n == "ins")
            tag.end ? count_down(underline_) : ++underline_;
        else if (n == "s" || n == "strike" || n == "del")
            tag.end ? count_down(strike_) : ++strike_;
        else if (n == "sup")
            tag.end ? count_down(superscript_) : ++superscript_;
        else if (n == "sub")
            tag.end ? count_down(subscript_) : ++subscript_;
        else if (n == "a")
            link(tag);
        else if (n == "span")
            span(tag);
        else if (n == "br")
            line_break();
        else if (n == "p")
            paragraph(tag);
        else if (n.size() == 2 && n[0] == 'h' && n[1] >= '1' && n[1] <= '6')
            heading(tag, n[1] - '0');
        else if (n == "ul" || n == "ol" || n == "dir" || n == "menu")
            tag.end ? close_list(n == "ol") : open_list(n == "ol" ? ordered_kind(tag.type) : ListKind::bullets);
        else if (n == "li")
            tag.end ? close_item() : open_item();
        else if (n == "td" || n == "th")
            cell_pending_ = !tag.end && block_has_text_;
        else if (n == "hr")
            rule();
        else if (n == "pre")
            tag.end ? (close_block(), count_down(pre_)) : (close_block(), ++pre_);
        else if (breaks_block(n))
            close_block();
    }

    static bool breaks_block(const std::string& n)
    {
        static const char* const names[] = {"div",    "center", "blockquote", "address", "table", "tr",
                                            "tbody",  "thead",  "tfoot",      "caption", "dl",    "dt",
                                            "dd",     "form",   "section",    "article", "header", "footer",
                                            "nav",    "aside",  "main",       "figure",  "figcaption", "body"};
        for (const char* name : names)
            if (n == name)
                return true;
        return false;
    }

    void link(const Tag& tag)
    {
        if (tag.end) {
            if (!links_.empty())
                links_.pop_back();
        } else {
            links_.push_back(allowed_link(tag.href) ? tag.href : std::string());
        }
    }

    // A span of the class "amount" is bold, as the recipe page's style shows it.
    void span(const Tag& tag)
    {
        if (!tag.end) {
            const bool amount = has_class(tag.css_class, "amount");
            spans_.push_back(amount);
            bold_ += amount ? 1 : 0;
        } else if (!spans_.empty()) {
            if (spans_.back())
                count_down(bold_);
            spans_.pop_back();
        }
    }

    void paragraph(const Tag& tag)
    {
        close_block();
        if (tag.end)
            return;
        if (has_class(tag.css_class, "facts"))
            next_kind_ = BlockKind::facts;
        else if (has_class(tag.css_class, "scale"))
            next_kind_ = BlockKind::note;
        else if (has_class(tag.css_class, "about"))
            next_kind_ = BlockKind::about;
    }

    void heading(const Tag& tag, int level)
    {
        close_block();
        if (tag.end)
            return;
        next_kind_ = BlockKind::heading;
        next_level_ = std::min(6, level + options_.heading_shift);
    }

    void line_break()
    {
        if (block_open_ && block_has_text_)
            ++breaks_pending_;
    }

    void rule()
    {
        close_block();
        sink_.rule();
    }

    void open_list(ListKind kind)
    {
        close_block();
        if (!lists_.empty() && !lists_.back().item_open) {
            sink_.begin_item();
            lists_.back().item_open = true;
        }
        sink_.begin_list(kind);
        lists_.push_back({kind, false});
    }

    void close_list(bool ordered)
    {
        close_block();
        for (std::size_t i = lists_.size(); i-- > 0;) {
            if ((lists_[i].kind != ListKind::bullets) == ordered) {
                while (lists_.size() > i)
                    pop_list();
                return;
            }
        }
    }

    void pop_list()
    {
        close_block();
        if (lists_.back().item_open)
            sink_.end_item();
        sink_.end_list();
        lists_.pop_back();
    }

    void open_item()
    {
        close_block();
        if (lists_.empty()) {
            sink_.begin_list(ListKind::bullets);
            lists_.push_back({ListKind::bullets, false});
        }
        if (lists_.back().item_open)
            sink_.end_item();
        sink_.begin_item();
        lists_.back().item_open = true;
    }

    void close_item()
    {
        close_block();
        if (!lists_.empty() && lists_.back().item_open) {
            sink_.end_item();
            lists_.back().item_open = false;
        }
    }

    void open_block()
    {
        if (block_open_)
            return;
        if (!lists_.empty() && !lists_.back().item_open) {
            sink_.begin_item();
            lists_.back().item_open = true;
        }
        sink_.begin_block(next_kind_, next_kind_ == BlockKind::heading ? next_level_ : 0);
        block_open_ = true;
        block_has_text_ = false;
    }

    void close_block()
    {
        flush_run();
        if (block_open_)
            sink_.end_block();
        block_open_ = false;
        block_has_text_ = false;
        space_pending_ = false;
        cell_pending_ = false;
        breaks_pending_ = 0;
        next_kind_ = BlockKind::paragraph;
        next_level_ = 0;
    }

    TextStyle style() const
    {
        TextStyle style;
        style.bold = bold_ > 0;
        style.italic = italic_ > 0;
        style.underline = underline_ > 0;
        style.strike = strike_ > 0;
        if (superscript_ > 0)
            style.shift = TextStyle::Shift::superscript;
        else if (subscript_ > 0)
            style.shift = TextStyle::Shift::subscript;
        if (!links_.empty())
            style.link = links_.back();
        return style;
    }

    void flush_run()
    {
        if (run_.empty())
            return;
        sink_.text(run_, style());
        run_.clear();
    }

    // Visible text starts: the block opens, and the white space, line
    // breaks or cell gap before it are put in.
    void start_visible()
    {
        open_block();
        if (block_has_text_) {
            if (breaks_pending_ > 0) {
                flush_run();
                for (; breaks_pending_ > 0; --breaks_pending_)
                    sink_.line_break();
            } else if (cell_pending_) {
                run_ += "\xE2\x80\x83";  // an em space between the cells of a row
            } else if (space_pending_ && run_.empty()) {
                // A space between two runs is in neither's style: it is
                // never underlined or struck through with a word it parts.
                sink_.text(" ", TextStyle());
            } else if (space_pending_) {
                run_ += ' ';
            }
        }
        space_pending_ = false;
        cell_pending_ = false;
        breaks_pending_ = 0;
        block_has_text_ = true;
    }

    void put(std::string_view bytes)
    {
        if (!block_open_ || space_pending_ || cell_pending_ || breaks_pending_ > 0 || !block_has_text_)
            start_visible();
        // Pieces end between characters.
        if (run_.size() >= piece_size && (static_cast<unsigned char>(bytes[0]) & 0xC0) != 0x80)
            flush_run();
        run_ += bytes;
    }

    // Text between tags: white space collapsed, entities decoded, the
    // characters XML forbids left out.
    void add_text(std::string_view text)
    {
        for (std::size_t i = 0; i < text.size();) {
            const char c = text[i];
            const auto byte = static_cast<unsigned char>(c);
            if (is_space(c)) {
                if (pre_ > 0 && c == '\n' && block_open_) {
                    flush_run();
                    ++breaks_pending_;
                    block_has_text_ = true;
                } else {
                    space_pending_ = block_open_;
                }
                ++i;
            } else if (c == '&') {
                const std::size_t length = entity_length(text.data(), text.size(), i);
                const char32_t code = length ? html_entity_code(text.substr(i + 1, length - 2)) : 0;
                if (code == 0) {
                    put(text.substr(i, 1));
                    ++i;
                } else {
                    if (allowed_character(code)) {
                        std::string utf8;
                        append_utf8(utf8, code);
                        put(utf8);
                    }
                    i += length;
                }
            } else if (byte < 0x20 || byte == 0x7F) {
                ++i;
            } else if (byte == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                       static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
                i += 2;  // a C1 control character
            } else if (byte == 0xEF && text.substr(i + 1, 1) == "\xBF" && i + 2 < text.size() &&
                       (text[i + 2] == '\xBE' || text[i + 2] == '\xBF')) {
                i += 3;  // U+FFFE or U+FFFF
            } else {
                // A run of plain bytes at once.
                std::size_t end = i + 1;
                while (end < text.size() && end - i < 4096) {
                    const auto b = static_cast<unsigned char>(text[end]);
                    if (is_space(text[end]) || text[end] == '&' || b < 0x20 || b == 0x7F || b == 0xC2 || b == 0xEF)
                        break;
                    ++end;
                }
                // Never end inside a character.
                while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
                    ++end;
                put(text.substr(i, end - i));
                i = end;
            }
        }
    }

    std::string_view html_;
    MarkupSink& sink_;
    const MarkupOptions& options_;
    // Where the last ">" and quotes stand (npos for none): no tag starts
    // after the last ">", and a quote after the last of its kind never closes.
    std::size_t last_close_;
    std::size_t last_double_quote_;
    std::size_t last_single_quote_;

    std::vector<OpenList> lists_;
    bool block_open_ = false;
    bool block_has_text_ = false;
    BlockKind next_kind_ = BlockKind::paragraph;
    int next_level_ = 0;
    bool space_pending_ = false;
    bool cell_pending_ = false;
    int breaks_pending_ = 0;
    int bold_ = 0;
    int italic_ = 0;
    int underline_ = 0;
    int strike_ = 0;
    int superscript_ = 0;
    int subscript_ = 0;
    int pre_ = 0;
    std::vector<std::string> links_;
    std::vector<bool> spans_;
    std::string run_;
};

}  // namespace

void read_markup(std::string_view html, MarkupSink& sink, const MarkupOptions& options)
{
    Reader(html, sink, options).run();
}
