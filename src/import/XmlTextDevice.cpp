/*
 * Feeds Qt's XML reader a repaired copy of another device's bytes. readData drains out_, and once
 * out_ is spent, fill reads the next block of up to 64 KiB. On the first block, read_declaration
 * picks the encoding; decode then turns each block into UTF-8 in text_, and mend copies text_ to
 * out_, escaping bare "&", mapping entities and blanking forbidden controls. State carries across
 * blocks: a cut UTF-8 sequence waits in undecoded_ and an undecided tail in text_, while part_,
 * in_tag_, quote_ and depth_ say where in the markup the next block begins.
 */
#include "XmlTextDevice.h"

#include "HtmlText.h"
#include "Utf8Text.h"

#include <QRegularExpression>

#include <cstring>
#include <string_view>

namespace {

constexpr qsizetype block_size = 1 << 16;
// Kept back from mending until more text has come: enough for the longest
// reference and the longest marker.
constexpr qsizetype lookahead = 64;
// The longest run after "&", "&" included, taken as a reference; anything longer is escaped as
// text.
constexpr qsizetype longest_reference = 40;
// No recipe format nests elements a tenth as deep; Qt's reader takes some
// hundred bytes for every level open.
constexpr int deepest_element = 256;

bool is_forbidden_control(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 && c != '\t' && c != '\n' && c != '\r';
}

// The code points XML 1.0 allows; a numeric reference to any other is escaped as text.
bool is_xml_char(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

bool is_name_char(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
           c == '-';
}

// Where a UTF-8 sequence that the end of the bytes may cut short starts;
// their size when none does.
qsizetype cut_sequence(const QByteArray& bytes)
{
    const qsizetype size = bytes.size();
    for (qsizetype back = 1; back <= 3 && back <= size; ++back) {
        const auto c = static_cast<unsigned char>(bytes[size - back]);
        if ((c & 0xC0) == 0x80)
            continue;
        // Steps back over at most three continuation bytes to the lead. Bytes ending E2 82 find E2
        // two back, and its sequence needs 3, so the cut is size - 2 and those two bytes wait for
        // the next block; a complete or ASCII ending returns size.
        return static_cast<qsizetype>(utf8_sequence_length(c)) > back ? size - back : size;
    }
    return size;
}

}  // namespace

XmlTextDevice::XmlTextDevice(QIODevice& source, qint64 limit)
    : source_(source)
    , left_(limit)
{
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

qint64 XmlTextDevice::readData(char* data, qint64 size)
{
    // This is a loop because mend can hold a whole block back, leaving out_ empty before the
    // source ends; -1 tells the reader the text is over.
    while (out_at_ >= static_cast<qsizetype>(out_.size())) {
        out_.clear();
        out_at_ = 0;
        if (!fill())
            return -1;
    }
    const qint64 count = std::min<qint64>(size, static_cast<qint64>(out_.size()) - out_at_);
    std::memcpy(data, out_.data() + out_at_, static_cast<std::size_t>(count));
    out_at_ += count;
    return count;
}

bool XmlTextDevice::fill()
{
    if (ended_ || too_deep_)
        return false;
    // Once the limit is spent nothing more is read, and the empty block ends the text.
    QByteArray block = left_ > 0 ? source_.read(std::min(block_size, left_)) : QByteArray();
    left_ -= block.size();
    // Only a spent limit with source bytes still waiting counts as over the limit; a source that
    // ends exactly at the limit does not.
    if (block.isEmpty() && left_ <= 0 && !source_.atEnd())
        over_limit_ = true;
    const bool last = block.isEmpty();
    if (!started_) {
        started_ = true;
        read_declaration(block);
    }
    if (encoding_ == Encoding::untouched) {
        out_.assign(block.constData(), static_cast<std::size_t>(block.size()));
    } else {
        decode(block, last);
        mend(last);
    }
    ended_ = last;
    // The last call still returns true when its final mend released text.
    return !last || !out_.empty();
}

void XmlTextDevice::read_declaration(QByteArray& block)
{
    if (block.startsWith("\xEF\xBB\xBF"))
        block.remove(0, 3);
    // UTF-16, with a byte order mark or without one: Qt reads it as it is.
    if (block.startsWith("\xFE\xFF") || block.startsWith("\xFF\xFE") ||
        (block.size() >= 2 && (block[0] == '\0' || block[1] == '\0'))) {
        encoding_ = Encoding::untouched;
        return;
    }
    qsizetype start = 0;
    while (start < block.size() && QChar::isSpace(static_cast<unsigned char>(block[start])))
        ++start;
    if (!block.mid(start, 5).startsWith("<?xml"))
        return;
    const qsizetype end = block.indexOf("?>", start);
    if (end < 0)
        return;
    const QString declaration = QString::fromLatin1(block.mid(start, end - start));
    // The declaration is removed whatever it holds, so a malformed one cannot stop the reader,
    // which then takes the text as UTF-8.
    block.remove(start, end + 2 - start);
    static const QRegularExpression encoding_pattern(QStringLiteral("encoding\\s*=\\s*[\"']([^\"']*)[\"']"));
    const QString name = encoding_pattern.match(declaration).captured(1).trimmed().toLower();
    static const QStringList windows1252_names = {"iso-8859-1", "iso8859-1", "iso_8859-1", "latin1",  "latin-1",
                                                  "l1",         "windows-1252", "cp1252",  "us-ascii", "ascii"};
    if (windows1252_names.contains(name)) {
        encoding_ = Encoding::windows1252;
    } else if (!name.isEmpty() && name != QLatin1String("utf-8") && name != QLatin1String("utf8")) {
        decoder_ = QStringDecoder(name.toLatin1().constData());
        // An encoding name Qt's decoders do not know leaves the file read as UTF-8, with
        // Windows-1252 for the bytes that are not.
        encoding_ = decoder_.isValid() ? Encoding::other : Encoding::utf8;
    }
}

void XmlTextDevice::decode(const QByteArray& block, bool last)
{
    switch (encoding_) {
    case Encoding::utf8: {
        // The sequence cut off last time goes first and any new cut is held back, so no character
        // is split between blocks; the last block takes all.
        const QByteArray bytes = undecoded_ + block;
        const qsizetype cut = last ? bytes.size() : cut_sequence(bytes);
        append_as_utf8(text_, std::string_view(bytes.constData(), static_cast<std::size_t>(cut)));
        undecoded_ = bytes.mid(cut);
        break;
    }
    case Encoding::windows1252:
        append_windows1252_as_utf8(text_, std::string_view(block.constData(), static_cast<std::size_t>(block.size())));
        break;
    case Encoding::other:
        // One decoder serves every block and keeps its state between calls, so a character split
        // between blocks comes out whole.
        text_ += QString(decoder_(block)).toStdString();
        break;
    case Encoding::untouched: break;
    }
}

void XmlTextDevice::mend(bool last)
{
    const auto size = static_cast<qsizetype>(text_.size());
    // A lookahead tail stays unmended until more text comes, so a reference or marker cut by the
    // block's end is decided whole; the last call mends everything.
    const qsizetype limit = last ? size : size - lookahead;
    qsizetype at = 0;
    while (at < limit) {
        if (part_ != Part::markup_or_text) {
            const char* end_marker = part_ == Part::cdata ? "]]>" : part_ == Part::comment ? "-->" : "?>";
            // Inside CDATA, comments and instructions only the end marker matters. Text up to it,
            // or up to the limit while it is unseen, is copied with forbidden controls made
            // spaces.
            const std::size_t found = text_.find(end_marker, static_cast<std::size_t>(at));
            const qsizetype end = found == std::string::npos
                                      ? limit
                                      : static_cast<qsizetype>(found + std::strlen(end_marker));
            for (qsizetype i = at; i < end; ++i)
                out_ += is_forbidden_control(text_[i]) ? ' ' : text_[i];
            if (found != std::string::npos)
                part_ = Part::markup_or_text;
            at = end;
            continue;
        }
        qsizetype plain = at;
        while (plain < limit && !is_special(text_[plain]))
            ++plain;
        out_.append(text_, static_cast<std::size_t>(at), static_cast<std::size_t>(plain - at));
        // Tracks whether the tag so far ends in "/", so a ">" after it marks an element that
        // closes itself.
        if (plain > at)
            slash_last_ = text_[plain - 1] == '/';
        at = plain;
        if (at >= limit)
            break;
        const char c = text_[at];
        if (c == '&') {
            at = mend_reference(at);
        } else if (is_forbidden_control(c)) {
            out_ += ' ';
            ++at;
        } else if (in_tag_) {
            out_ += c;
            ++at;
            // A level past deepest_element was opened, so the text is dropped and too_deep_ stops
            // fill from reading more; the reader's text ends here.
            if (!end_tag_part(c)) {
                too_deep_ = true;
                text_.clear();
                return;
            }
        } else {
            at = start_markup(at);
        }
    }
    text_.erase(0, static_cast<std::size_t>(std::min(at, size)));
}

bool XmlTextDevice::is_special(char c) const
{
    // Inside a tag "<" is plain but "&" still starts a reference; outside a tag, quotes and ">"
    // are plain.
    if (c == '<' || c == '&' || is_forbidden_control(c))
        return !in_tag_ || c != '<';
    return in_tag_ && (c == '>' || c == '"' || c == '\'');
}

bool XmlTextDevice::end_tag_part(char c)
{
    const bool quoting = quote_ != '\0';
    const bool closes_itself = slash_last_;
    slash_last_ = false;
    if (c == '"' || c == '\'') {
        if (!quoting)
            quote_ = c;
        else if (quote_ == c)
            quote_ = '\0';
        return true;
    }
    // A ">" inside a quoted attribute value does not end the tag.
    if (c != '>' || quoting)
        return true;
    in_tag_ = false;
    // An end tag closes a level, never going below zero; "<a/>" opens none and "<a>" opens one.
    // With 256 levels open, the next opening tag makes 257 and returns false.
    if (closing_tag_)
        depth_ = std::max(0, depth_ - 1);
    else if (!closes_itself)
        ++depth_;
    return depth_ <= deepest_element;
}

qsizetype XmlTextDevice::start_markup(qsizetype at)
{
    const auto starts = [this, at](const char* marker) {
        return text_.compare(static_cast<std::size_t>(at), std::strlen(marker), marker) == 0;
    };
    const char* marker = "<";
    if (starts("<![CDATA[")) {
        marker = "<![CDATA[";
        part_ = Part::cdata;
    } else if (starts("<!--")) {
        marker = "<!--";
        part_ = Part::comment;
    } else if (starts("<?")) {
        marker = "<?";
        part_ = Part::instruction;
    } else if (!starts("<!")) {
        // An element's tag, to its ">": its depth is counted.
        in_tag_ = true;
        quote_ = '\0';
        closing_tag_ = starts("</");
    }
    out_ += marker;
    return at + static_cast<qsizetype>(std::strlen(marker));
}

qsizetype XmlTextDevice::mend_reference(qsizetype at)
{
    const auto size = static_cast<qsizetype>(text_.size());
    qsizetype end = at + 1;
    // For "&#x41;" the name starts three past "&", for "&#65;" two, and for "&amp;" one.
    const bool numeric = end < size && text_[end] == '#';
    const bool hex = numeric && end + 1 < size && (text_[end + 1] == 'x' || text_[end + 1] == 'X');
    end += numeric ? (hex ? 2 : 1) : 0;
    const qsizetype name_start = end;
    while (end < size && end - at < longest_reference && is_name_char(text_[end]))
        ++end;
    // Needs a name and a ";" within reach, otherwise the "&" is text; the lookahead makes sure the
    // ";" has arrived unless the text has ended.
    if (end > name_start && end < size && text_[end] == ';') {
        const std::string name = text_.substr(static_cast<std::size_t>(name_start), end - name_start);
        if (numeric) {
            bool ok = false;
            const uint code = QString::fromStdString(name).toUInt(&ok, hex ? 16 : 10);
            // A numeric reference is kept as written only when it names a character XML allows, so
            // "&#0;" is escaped.
            if (ok && is_xml_char(code)) {
                out_.append(text_, static_cast<std::size_t>(at), static_cast<std::size_t>(end + 1 - at));
                return end + 1;
            }
        } else if (name == "amp" || name == "lt" || name == "gt" || name == "quot" || name == "apos") {
            // XML's own five entities pass unchanged for the reader to resolve.
            out_ += '&' + name + ';';
            return end + 1;
        } else {
            const QString reference = QLatin1Char('&') + QString::fromStdString(name) + QLatin1Char(';');
            const QString character = decode_entities(reference);
            // A result from decode_entities equal to its input counts as an unknown name.
            if (character != reference) {
                out_ += character.toStdString();
                return end + 1;
            }
        }
    }
    // Only the "&" is consumed: "Salt & pepper" becomes "Salt &amp; pepper", and the rest is
    // scanned again as text.
    out_ += "&amp;";
    return at + 1;
}
