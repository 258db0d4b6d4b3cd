/*
 * Turns MarkupSink callbacks into FlowBlocks for RecipeFlow. begin_block starts block_ with a
 * look, spacing, indent and any pending list marker; text appends characters and merged format
 * ranges; end_block and rule hand the block on through set. lists_ tracks open lists for numbering
 * and indent, and marker_ carries an item's marker to its first block only. Once flow_.add fails
 * or keep_going says stop, outcome_ leaves set and all later text and blocks are dropped.
 */
#include "RecipeBlocks.h"

#include "PrintStyle.h"

#include <QColor>

#include <utility>

namespace {

// A long paragraph is handed to the flow in pieces of about this many
// characters, so that its layout is never held whole.
constexpr int piece_length = 16 * 1024;

QString roman(int number, bool upper)
{
    static const struct {
        int value;
        const char* digits;
    } numerals[] = {{1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"}, {90, "xc"}, {50, "l"},
                    {40, "xl"},  {10, "x"},   {9, "ix"},  {5, "v"},   {4, "iv"},  {1, "i"}};
    QString text;
    // Greedy subtraction, e.g. 1994 gives m, cm, xc, iv: "mcmxciv". Output stops growing at 20
    // characters, and zero or a negative number gives an empty string.
    for (const auto& numeral : numerals)
        for (; number >= numeral.value && text.size() < 20; number -= numeral.value)
            text += QLatin1String(numeral.digits);
    return upper ? text.toUpper() : text;
}

QString alphabetic(int number, bool upper)
{
    QString text;
    // Base 26 with no zero digit: 1 is a, 26 is z, 27 is aa, 28 is ab; 0 gives an empty string.
    for (; number > 0; number = (number - 1) / 26)
        text.prepend(QChar(u'a' + (number - 1) % 26));
    return upper ? text.toUpper() : text;
}

QString marker(ListKind kind, int number, std::size_t depth)
{
    switch (kind) {
    case ListKind::bullets: {
        static const QString bullets[] = {QStringLiteral("\u2022"), QStringLiteral("\u25E6"), QStringLiteral("\u25AA")};
        // Depth is 1 for the outermost list, so the bullet shape repeats every three levels.
        return bullets[(depth - 1) % 3];
    }
    case ListKind::decimal:
        return QString::number(number) + QLatin1Char('.');
    case ListKind::lower_alpha:
    case ListKind::upper_alpha:
        return alphabetic(number, kind == ListKind::upper_alpha) + QLatin1Char('.');
    case ListKind::lower_roman:
    case ListKind::upper_roman:
        return roman(number, kind == ListKind::upper_roman) + QLatin1Char('.');
    }
    return QString();
}

// An address made safe to stand in a PDF link as Qt's writer puts it there,
// between brackets: everything but plain URL characters percent-encoded,
// brackets and backslashes too.
QString pdf_link(std::string_view address)
{
    static const char plain[] = "-._~:/?#[]@!$&'*+,;=%";
    QString link;
    link.reserve(static_cast<qsizetype>(address.size()));
    for (const char c : address) {
        const auto byte = static_cast<unsigned char>(c);
        const bool letter_or_digit = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        // Non-ASCII bytes, each byte of a UTF-8 sequence, and NUL are encoded, e.g. a space gives
        // %20. '%' is kept, so an already encoded address is not encoded again.
        if (letter_or_digit || (byte < 0x80 && byte != 0 && std::char_traits<char>::find(plain, sizeof plain - 1, c)))
            link += QLatin1Char(c);
        else
            link += QStringLiteral("%%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper();
    }
    return link;
}

QTextCharFormat format_of(const TextStyle& style)
{
    QTextCharFormat format;
    if (style.bold)
        format.setFontWeight(QFont::Bold);
    if (style.italic)
        format.setFontItalic(true);
    if (style.underline)
        format.setFontUnderline(true);
    if (style.strike)
        format.setFontStrikeOut(true);
    if (style.shift == TextStyle::Shift::superscript)
        format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    else if (style.shift == TextStyle::Shift::subscript)
        format.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    // Links are underlined and coloured whatever style.underline says.
    if (!style.link.empty()) {
        format.setAnchor(true);
        format.setAnchorHref(pdf_link(style.link));
        format.setFontUnderline(true);
        format.setForeground(QColor(0x1a, 0x4d, 0x99));
    }
    return format;
}

}  // namespace

RecipeBlocks::RecipeBlocks(RecipeFlow& flow, const PrintStyle& style, std::function<bool()> keep_going)
    : flow_(flow)
    , style_(style)
    , keep_going_(std::move(keep_going))
{
}

void RecipeBlocks::heading(const QString& text, const TextLook& look, FlowPlace* place)
{
    block_ = FlowBlock();
    block_.text = text;
    block_.place = place;
    block_.look = &look;
    block_.above = look.above;
    block_.below = look.below;
    block_.heading = true;
    set(false);
}

void RecipeBlocks::set(bool continues)
{
    // After a failure or stop, nothing more reaches the flow.
    if (outcome_ != Outcome::set)
        return;
    if (!flow_.add(std::move(block_), continues))
        outcome_ = Outcome::failed;
    else if (++pieces_ % 8 == 0 && keep_going_ && !keep_going_())
        outcome_ = Outcome::stopped;
    block_ = FlowBlock();
}

void RecipeBlocks::begin_block(BlockKind kind, int level)
{
    const TextLook& look = style_.look(kind, level);
    block_ = FlowBlock();
    block_.look = &look;
    block_.heading = kind == BlockKind::heading;
    // The indent grows with nesting, e.g. two open lists give three em.
    block_.indent = style_.list_indent() * static_cast<qreal>(lists_.size());
    // Inside a list, every block but a heading uses the tight item gap instead of its look's
    // spacing.
    if (!lists_.empty() && kind != BlockKind::heading) {
        block_.above = style_.item_gap();
        block_.below = style_.item_gap();
    } else {
        block_.above = look.above;
        block_.below = look.below;
    }
    // The marker is taken here, so only the first block of an item shows it.
    block_.marker = std::exchange(marker_, QString());
}

void RecipeBlocks::end_block()
{
    set(false);
}

void RecipeBlocks::begin_list(ListKind kind)
{
    lists_.push_back({kind, 0});
}

void RecipeBlocks::end_list()
{
    lists_.pop_back();
}

void RecipeBlocks::begin_item()
{
    List& list = lists_.back();
    // Needs an open list; its count starts at 1 for the first item.
    marker_ = marker(list.kind, ++list.count, lists_.size());
}

void RecipeBlocks::end_item()
{
    marker_.clear();
}

void RecipeBlocks::text(std::string_view utf8, const TextStyle& style)
{
    if (outcome_ != Outcome::set)
        return;
    const QString piece = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    const int at = static_cast<int>(block_.text.size());
    const int length = static_cast<int>(piece.size());
    // Text in the default style adds no format range.
    if (style != TextStyle()) {
        const QTextCharFormat format = format_of(style);
        // A run with the same format that directly follows the last one extends it instead of
        // adding a range.
        if (!block_.formats.isEmpty() && block_.formats.last().start + block_.formats.last().length == at &&
            block_.formats.last().format == format)
            block_.formats.last().length += length;
        else
            block_.formats.append({at, length, format});
    }
    block_.text += piece;
    if (block_.text.size() >= piece_length) {
        // The rest of the paragraph follows in the next piece, which
        // starts where this one ends.
        FlowBlock rest;
        rest.look = block_.look;
        rest.below = block_.below;
        rest.indent = block_.indent;
        rest.heading = block_.heading;
        set(true);
        block_ = std::move(rest);
    }
}

void RecipeBlocks::line_break()
{
    // A line separator breaks the line without starting a new paragraph.
    block_.text += QChar(QChar::LineSeparator);
}

void RecipeBlocks::rule()
{
    block_ = FlowBlock();
    block_.look = &style_.look(BlockKind::paragraph, 0);
    block_.rule = true;
    block_.above = style_.item_gap() * 3;
    block_.below = style_.item_gap() * 3;
    block_.indent = style_.list_indent() * static_cast<qreal>(lists_.size());
    set(false);
}
