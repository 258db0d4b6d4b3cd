/*
 * Reads recipe markup in one pass and turns it into MarkupSink calls: blocks, lists, items, rules,
 * line breaks and styled text. run scans for "<". The text in between goes to add_text, which
 * collapses white space, decodes entities and drops characters XML forbids, gathering the result
 * in run_. Each tag is parsed by read_tag and applied by act_on, which moves nesting counters for
 * inline styles, keeps stacks of links, spans and lists, and ends blocks. A block opens only when
 * visible text arrives, and pending run text is flushed before any tag changes the style. At the
 * end the open block and all lists are closed, so the sink always sees balanced calls.
 */
#include "MarkupReader.h"

#include "MarkupSink.h"
#include "html_entities.h"
#include "html_text.h"
#include "text_encoding.h"

#include <array>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// Text is handed on in pieces of about this size, so that a huge paragraph
// never has to be held whole.
constexpr std::size_t piece_size = 64 * 1024;

// HTML white space; vertical tab is not in the set.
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
    // prefix must be lower case already; only text is folded.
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
    // Of the C0 controls only tab, newline and carriage return may appear.
    if (c < 0x20)
        return c == '\t' || c == '\n' || c == '\r';
    if (c >= 0x7F && c <= 0x9F)
        return false;
    // Surrogate code points are refused as well, since they cannot be encoded on their own.
    return c != 0xFFFE && c != 0xFFFF && !(c >= 0xD800 && c <= 0xDFFF);
}

// The bytes that end a run of plain text: white space, "&", controls, and
// the lead bytes of the C1 controls and of U+FFFE and U+FFFF.
const std::array<bool, 256>& run_stops()
{
    static const std::array<bool, 256> stops = [] {
        std::array<bool, 256> table{};
        // 0x20 is included, so a space also stops a run; add_text then decides whether to take a
        // single space along.
        for (int c = 0; c <= 0x20; ++c)
            table[static_cast<std::size_t>(c)] = true;
        for (const unsigned char c : {'&', '\x7F', '\xC2', '\xEF'})
            table[c] = true;
        return table;
    }();
    return stops;
}

// Where a link may lead: web and mail addresses without white space.
bool allowed_link(std::string_view href)
{
    if (!starts_with_lower(href, "http://") && !starts_with_lower(href, "https://") &&
        !starts_with_lower(href, "mailto:"))
        return false;
    // Any byte up to space, a quote, an angle bracket or DEL refuses the whole address.
    for (const char c : href)
        if (static_cast<unsigned char>(c) <= ' ' || c == '"' || c == '<' || c == '>' || c == '\x7F')
            return false;
    return true;
}

// A start or end tag: its name in lower case and the attributes a cookbook
// reads.
struct Tag {
    // Folded to lower case as read.
    std::string name;
    bool end = false;
    // Decoded, unlike the views below, which point into the page and are only valid while it
    // lives.
    std::string href;
    std::string_view css_class;
    std::string_view type;
};

// Entities decoded into UTF-8; an "&" that starts no known entity stays.
void append_decoded(std::string& out, std::string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '&') {
            // entity_length counts from "&" through ";", so for "&amp;" the length is 5 and the
            // name looked up is "amp".
            const std::size_t length = entity_length(text.data(), text.size(), i);
            const char32_t code = length ? html_entity_code(text.substr(i + 1, length - 2)) : 0;
            if (code != 0) {
                // An entity for a character XML forbids is dropped, not kept as text.
                if (allowed_character(code))
                    append_utf8(out, code);
                // One less than the length, because the loop's ++i supplies the last step.
                i += length - 1;
                continue;
            }
        }
        out += text[i];
    }
}

// What an element does to the flow.
enum class Element {
    // Elements absent from the map also land here, so unknown tags pass their text through
    // unchanged.
    other,  // its text only
    bold, italic, underline, strike, superscript, subscript, link, span,
    line_break, paragraph, heading, bullets, numbers, item, cell, rule, preformatted,
    // Used for containers such as div, table and tr, whose content is treated as ordinary
    // paragraphs.
    block,  // ends the paragraph before it
};

// The common short names are told apart at once, the rest looked up.
Element element_of(std::string_view name)
{
    // Single letters and h1 to h6 never reach the map; any other single letter is other.
    if (name.size() == 1) {
        switch (name[0]) {
        case 'b':
            return Element::bold;
        case 'i':
            return Element::italic;
        case 'u':
            return Element::underline;
        case 's':
            return Element::strike;
        case 'a':
            return Element::link;
        case 'p':
            return Element::paragraph;
        default:
            return Element::other;
        }
    }
    // Only digits 1 to 6 qualify; "h7" goes to the map and comes back as other.
    if (name.size() == 2 && name[0] == 'h' && name[1] >= '1' && name[1] <= '6')
        return Element::heading;
    static const std::unordered_map<std::string_view, Element> elements = {
        {"b", Element::bold},         {"strong", Element::bold},      {"i", Element::italic},
        {"em", Element::italic},      {"cite", Element::italic},      {"var", Element::italic},
        {"dfn", Element::italic},     {"u", Element::underline},      {"ins", Element::underline},
        {"s", Element::strike},       {"strike", Element::strike},    {"del", Element::strike},
        {"sup", Element::superscript}, {"sub", Element::subscript},   {"a", Element::link},
        {"span", Element::span},      {"br", Element::line_break},    {"p", Element::paragraph},
        {"h1", Element::heading},     {"h2", Element::heading},       {"h3", Element::heading},
        {"h4", Element::heading},     {"h5", Element::heading},       {"h6", Element::heading},
        {"ul", Element::bullets},     {"dir", Element::bullets},      {"menu", Element::bullets},
        {"ol", Element::numbers},     {"li", Element::item},          {"td", Element::cell},
        {"th", Element::cell},        {"hr", Element::rule},          {"pre", Element::preformatted},
        {"div", Element::block},      {"center", Element::block},     {"blockquote", Element::block},
        {"address", Element::block},  {"table", Element::block},      {"tr", Element::block},
        {"tbody", Element::block},    {"thead", Element::block},      {"tfoot", Element::block},
        {"caption", Element::block},  {"dl", Element::block},         {"dt", Element::block},
        {"dd", Element::block},       {"form", Element::block},       {"section", Element::block},
        {"article", Element::block},  {"header", Element::block},     {"footer", Element::block},
        {"nav", Element::block},      {"aside", Element::block},      {"main", Element::block},
        {"figure", Element::block},   {"figcaption", Element::block}, {"body", Element::block},
    };
    const auto found = elements.find(name);
    return found == elements.end() ? Element::other : found->second;
}

class Reader {
public:
    // Searching for the last ">" and quotes once here lets read_tag refuse hopeless tags without
    // scanning.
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
            // memchr finds the next "<" quickly; everything before it is text.
            const void* found = std::memchr(html_.data() + at, '<', html_.size() - at);
            const std::size_t open = found ? static_cast<std::size_t>(static_cast<const char*>(found) - html_.data())
                                           : html_.size();
            add_text(html_.substr(at, open - at));
            if (open == html_.size())
                break;
            at = markup(open);
        }
        // Balances the sink at the end of input, whatever the page left open.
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
        // A comment that never closes swallows the rest of the page.
        if (rest.substr(0, 4) == "<!--") {
            const std::size_t end = html_.find("-->", open + 4);
            return end == std::string_view::npos ? html_.size() : end + 3;
        }
        // Declarations and processing instructions such as "<!DOCTYPE" or "<?xml" are skipped to
        // the next ">".
        if (rest.size() > 1 && (rest[1] == '!' || rest[1] == '?')) {
            const std::size_t end = html_.find('>', open);
            return end == std::string_view::npos ? html_.size() : end + 1;
        }
        Tag tag;
        const std::size_t end = read_tag(open, tag);
        if (end == 0) {
            // Only the "<" itself becomes text; reading resumes at the next byte, so what follows
            // is scanned again as text or markup.
            add_text(rest.substr(0, 1));
            return open + 1;
        }
        // Pending text is sent before the tag takes effect, so it keeps the style it was written
        // in.
        flush_run();
        // The content of these elements is never shown. Their end tags come through act_on as
        // other and do nothing.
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
        // With no ">" after open no tag can close, so the "<" is text. Because a ">" is then known
        // to lie after open, every scan below stops at or before it, and indexing never passes the
        // end of the page.
        if (last_close_ == std::string_view::npos || open >= last_close_)
            return 0;
        std::size_t at = open + 1;
        if (html_[at] == '/') {
            tag.end = true;
            ++at;
        }
        if (!is_letter(html_[at]))
            return 0;
        // A name is a letter followed by letters or digits; "<3" or "< b" is not a tag.
        while (is_letter(html_[at]) || (html_[at] >= '0' && html_[at] <= '9'))
            tag.name += lower(html_[at++]);
        // Attributes: name, optionally = and a value, quoted or not.
        for (;;) {
            // A "/" between attributes is skipped, which covers self-closing forms such as
            // "<br/>".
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
                    // If no later quote of this kind exists, or the closing one lies past the last
                    // ">", the value runs to the next ">". For example, in `<a href="x>` the value
                    // is "x".
                    const std::size_t last = quote == '"' ? last_double_quote_ : last_single_quote_;
                    std::size_t close = last > at ? html_.find(quote, at + 1) : std::string_view::npos;
                    if (close == std::string_view::npos || close > last_close_)
                        close = html_.find('>', at + 1);
                    value = html_.substr(at + 1, close - at - 1);
                    // Left on a ">" the next round ends the tag; left past a closing quote,
                    // attributes go on.
                    at = html_[close] == '>' ? close : close + 1;
                } else {
                    const std::size_t start = at;
                    while (!is_space(html_[at]) && html_[at] != '>')
                        ++at;
                    value = html_.substr(start, at - start);
                }
            }
            // Only these three attributes are kept; for class and type a later one replaces an
            // earlier one.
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
            // The name is matched case-insensitively right after "</"; with no match, the rest of
            // the page is skipped.
            if (starts_with_lower(html_.substr(at + 2), name)) {
                const std::size_t end = html_.find('>', at);
                return end == std::string_view::npos ? html_.size() : end + 1;
            }
        }
        return html_.size();
    }

    static bool has_class(std::string_view classes, std::string_view name)
    {
        // Class lists are split on white space and compared token by token and exactly, so
        // "amounts" does not match "amount".
        std::size_t at = 0;
        while (at < classes.size()) {
            while (at < classes.size() && is_space(classes[at]))
                ++at;
            std::size_t end = at;
            while (end < classes.size() && !is_space(classes[end]))
                ++end;
            if (classes.substr(at, end - at) == name)
                return true;
            at = end;
        }
        return false;
    }

    static ListKind ordered_kind(std::string_view type)
    {
        // Compared case-sensitively, as HTML distinguishes "a" from "A"; any other type, "1"
        // included, is decimal.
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
        // Stops at zero, so a stray end tag cannot cancel a later start tag.
        if (counter > 0)
            --counter;
        return counter;
    }

    void act_on(const Tag& tag)
    {
        switch (element_of(tag.name)) {
        case Element::bold:
            tag.end ? count_down(bold_) : ++bold_;
            break;
        case Element::italic:
            tag.end ? count_down(italic_) : ++italic_;
            break;
        case Element::underline:
            tag.end ? count_down(underline_) : ++underline_;
            break;
        case Element::strike:
            tag.end ? count_down(strike_) : ++strike_;
            break;
        case Element::superscript:
            tag.end ? count_down(superscript_) : ++superscript_;
            break;
        case Element::subscript:
            tag.end ? count_down(subscript_) : ++subscript_;
            break;
        case Element::link:
            link(tag);
            break;
        case Element::span:
            span(tag);
            break;
        case Element::line_break:
            line_break();
            break;
        case Element::paragraph:
            paragraph(tag);
            break;
        case Element::heading:
            heading(tag, tag.name[1] - '0');
            break;
        case Element::bullets:
            tag.end ? close_list(false) : open_list(ListKind::bullets);
            break;
        case Element::numbers:
            tag.end ? close_list(true) : open_list(ordered_kind(tag.type));
            break;
        case Element::item:
            tag.end ? close_item() : open_item();
            break;
        case Element::cell:
            // A cell start in a block that already has text asks for an em space before the next
            // text; any cell tag clears a gap still pending.
            cell_pending_ = !tag.end && block_has_text_;
            break;
        case Element::rule:
            rule();
            break;
        case Element::preformatted:
            // The block is closed before the preformatted depth changes, so no block mixes
            // collapsed and kept line breaks.
            close_block();
            tag.end ? count_down(pre_) : ++pre_;
            break;
        case Element::block:
            close_block();
            break;
        case Element::other:
            break;
        }
    }

    void link(const Tag& tag)
    {
        if (tag.end) {
            if (!links_.empty())
                links_.pop_back();
        } else {
            // A refused address is pushed as empty, so the matching end tag still pops the right
            // entry and the text inside carries no address.
            links_.push_back(allowed_link(tag.href) ? tag.href : std::string());
        }
    }

    // A span of the class "amount" is bold, as the recipe page's style shows it.
    void span(const Tag& tag)
    {
        if (!tag.end) {
            const bool amount = has_class(tag.css_class, "amount");
            // The stack remembers whether each open span added bold, so its end tag takes back
            // only what it added.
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
        // The class sets the kind of the next block only; close_block resets it to paragraph. When
        // several classes match, facts comes before scale, and scale before about.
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
        // Capped at 6. For example, h2 with a shift of 1 gives level 3, and h6 with a shift of 2
        // stays at 6.
        next_level_ = std::min(6, level + options_.heading_shift);
    }

    void line_break()
    {
        // Breaks before a block's first text are dropped. The rest only count here and are emitted
        // when more visible text follows, so trailing breaks vanish.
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
        // A list nested directly in a list gets an item opened around it first, so the sink only
        // sees lists inside items.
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
        // Searches from the innermost list for one of the same ordered-ness, then closes it and
        // every list inside it. For example, "<ol><ul>" followed by "</ol>" closes both. An end
        // tag with no match is ignored.
        for (std::size_t i = lists_.size(); i-- > 0;) {
            if ((lists_[i].kind != ListKind::bullets) == ordered) {
                while (lists_.size() > i)
                    pop_list();
                return;
            }
        }
    }

    // lists_ must not be empty.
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
        // An item outside any list gets an implied bullet list, which run closes at the end.
        if (lists_.empty()) {
            sink_.begin_list(ListKind::bullets);
            lists_.push_back({ListKind::bullets, false});
        }
        // A new item ends the previous one, so a missing "</li>" does no harm.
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
        // A block directly inside a list is wrapped in an item.
        if (!lists_.empty() && !lists_.back().item_open) {
            sink_.begin_item();
            lists_.back().item_open = true;
        }
        // Only a heading passes its level; every other kind passes 0.
        sink_.begin_block(next_kind_, next_kind_ == BlockKind::heading ? next_level_ : 0);
        block_open_ = true;
        block_has_text_ = false;
    }

    void close_block()
    {
        flush_run();
        if (block_open_)
            sink_.end_block();
        // Every pending space, gap and break belongs to the old block and is discarded with it.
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
        // Superscript wins when both are open; the innermost link applies.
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
            // When several are pending, breaks take priority, then the cell gap, then a plain
            // space.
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
        // start_visible is called only when there is something for it to do.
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
                // Inside pre, each newline in an open block becomes its own line break. Other
                // white space there still collapses into one pending space.
                if (pre_ > 0 && c == '\n' && block_open_) {
                    flush_run();
                    ++breaks_pending_;
                    block_has_text_ = true;
                } else {
                    // White space outside an open block is dropped, so blocks never start with a
                    // space.
                    space_pending_ = block_open_;
                }
                ++i;
            } else if (c == '&') {
                const std::size_t length = entity_length(text.data(), text.size(), i);
                const char32_t code = length ? html_entity_code(text.substr(i + 1, length - 2)) : 0;
                if (code == 0) {
                    // An "&" that starts no known entity is shown as written.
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
                // Tab, newline, carriage return and form feed were handled as white space above;
                // the other C0 controls and DEL are dropped.
                ++i;
            } else if (byte == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                       static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
                // The second byte is tested before skipping, so a 0xC2 that leads a printable
                // character falls through to the run below.
                i += 2;  // a C1 control character
            } else if (byte == 0xEF && text.substr(i + 1, 1) == "\xBF" && i + 2 < text.size() &&
                       (text[i + 2] == '\xBE' || text[i + 2] == '\xBF')) {
                i += 3;  // U+FFFE or U+FFFF
            } else {
                // A run of plain bytes at once, single spaces between words
                // taken along: they need no collapsing.
                const std::array<bool, 256>& stops = run_stops();
                std::size_t end = i + 1;
                // A run takes at most about 4096 bytes at a time. A single space between two plain
                // bytes is taken into the run, so "salt and pepper" goes in one call; two spaces
                // in a row, or a space before an "&", end the run.
                while (end < text.size() && end - i < 4096) {
                    if (!stops[static_cast<unsigned char>(text[end])])
                        ++end;
                    else if (text[end] == ' ' && end + 1 < text.size() && !stops[static_cast<unsigned char>(text[end + 1])])
                        end += 2;
                    else
                        break;
                }
                // Never end inside a character.
                while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
                    ++end;
                // The run ends before a stop byte or at the end of the text, never in the middle
                // of a character.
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

    // The open lists, innermost last, each remembering whether it has an item open.
    std::vector<OpenList> lists_;
    bool block_open_ = false;
    bool block_has_text_ = false;
    BlockKind next_kind_ = BlockKind::paragraph;
    int next_level_ = 0;
    bool space_pending_ = false;
    bool cell_pending_ = false;
    int breaks_pending_ = 0;
    // Nesting depths; a style applies while its depth is above zero.
    int bold_ = 0;
    int italic_ = 0;
    int underline_ = 0;
    int strike_ = 0;
    int superscript_ = 0;
    int subscript_ = 0;
    int pre_ = 0;
    // The addresses of the open links; an entry is empty when its address was refused.
    std::vector<std::string> links_;
    std::vector<bool> spans_;
    // Text gathered in the current style and not yet sent to the sink.
    std::string run_;
};

}  // namespace

void read_markup(std::string_view html, MarkupSink& sink, const MarkupOptions& options)
{
    // A fresh Reader per call, so no state carries over from one page to the next.
    Reader(html, sink, options).run();
}
