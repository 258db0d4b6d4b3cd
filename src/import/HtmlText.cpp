#include "HtmlText.h"

#include "html_entities.h"
#include "html_text.h"

#include <QStringList>

namespace {

// The longest entity name looked for, "#x10FFFF" included.
constexpr int longest_entity_name = 10;

bool is_ascii_letter(QChar c)
{
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

bool breaks_line(const QString& tag_name)
{
    static const QStringList names = {"br", "p", "div", "li", "ul", "ol", "tr", "table", "dt", "dd",
                                      "h1", "h2", "h3", "h4", "h5", "h6", "blockquote", "pre", "hr", "section"};
    return names.contains(tag_name.toLower());
}

// Tags out, line-breaking ones as line feeds; a "<" that starts no tag, or
// one without its ">", stays.
QString remove_tags(const QString& html)
{
    qsizetype i = html.indexOf(QLatin1Char('<'));
    if (i < 0)
        return html;
    QString out;
    out.reserve(html.size());
    out.append(QStringView(html).left(i));
    // Past the last ">", no "<" starts a tag: found once, not searched for
    // again at every "<".
    const qsizetype last_close = html.lastIndexOf(QLatin1Char('>'));
    while (i < html.size()) {
        // The text up to the next "<" as it stands.
        const qsizetype open = html.indexOf(QLatin1Char('<'), i);
        if (open != i) {
            out.append(QStringView(html).mid(i, open < 0 ? html.size() - i : open - i));
            if (open < 0)
                break;
            i = open;
        }
        const QChar next = i + 1 < html.size() ? html[i + 1] : QChar();
        const bool closing = next == QLatin1Char('/');
        const QChar first = closing && i + 2 < html.size() ? html[i + 2] : next;
        if (!(is_ascii_letter(first) || next == QLatin1Char('!'))) {
            out += html[i++];
            continue;
        }
        const std::size_t script_end = script_element_end(html.utf16(), static_cast<std::size_t>(html.size()),
                                                          static_cast<std::size_t>(i));
        if (script_end) {
            i = static_cast<qsizetype>(script_end);
            continue;
        }
        if (QStringView(html).mid(i, 4) == QLatin1String("<!--")) {
            const qsizetype end = html.indexOf(QLatin1String("-->"), i + 4);
            i = end < 0 ? html.size() : end + 3;
            continue;
        }
        const qsizetype end = i < last_close ? html.indexOf(QLatin1Char('>'), i) : -1;
        if (end < 0) {
            out += html[i++];
            continue;
        }
        qsizetype name_end = i + (closing ? 2 : 1);
        while (name_end < end && html[name_end].isLetterOrNumber())
            ++name_end;
        const qsizetype name_start = i + (closing ? 2 : 1);
        if (breaks_line(html.mid(name_start, name_end - name_start)))
            out += QLatin1Char('\n');
        i = end + 1;
    }
    return out;
}

bool is_markup_character(char32_t code)
{
    return code == '&' || code == '<' || code == '>' || code == '"' || code == '\'';
}

// One pass of entity decoding; with `markup` false, the entities of the
// characters that make markup (& < > " ') stay as they are.
QString decode_pass(const QString& text, bool markup)
{
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        if (text[i] == QLatin1Char('&')) {
            qsizetype semicolon = i + 1;
            while (semicolon < text.size() && semicolon - i - 1 <= longest_entity_name && text[semicolon] != QLatin1Char(';'))
                ++semicolon;
            if (semicolon < text.size() && text[semicolon] == QLatin1Char(';') && semicolon > i + 1) {
                const char32_t code = html_entity_code(text.mid(i + 1, semicolon - i - 1).toLatin1().toStdString());
                if (code != 0 && (markup || !is_markup_character(code))) {
                    out += QString::fromUcs4(&code, 1);
                    i = semicolon + 1;
                    continue;
                }
            }
        }
        out += text[i];
        ++i;
    }
    return out;
}

}  // namespace

QString decode_entities(const QString& text)
{
    if (!text.contains(QLatin1Char('&')))
        return text;
    const QString once = decode_pass(text, true);
    // Escaped twice ("&amp;auml;"): the letters show, markup stays text.
    return once.contains(QLatin1Char('&')) ? decode_pass(once, false) : once;
}

QString html_to_plain_text(const QString& html)
{
    // Markup written with entities ("&lt;p&gt;") is markup too.
    QString text = remove_tags(decode_entities(remove_tags(html)));
    bool plain = true;  // one line without control characters or runs of spaces
    for (qsizetype i = 0; i < text.size(); ++i) {
        QChar& c = text[i];
        if (c.unicode() >= 0x21 && c.unicode() < 0x7F)
            continue;
        if (c == QLatin1Char(' ') && i > 0 && i + 1 < text.size() && text[i - 1] != QLatin1Char(' '))
            continue;
        if (c != QLatin1Char('\n') && (c.category() == QChar::Other_Control || c.isSpace()))
            c = QLatin1Char(' ');
        plain = plain && c.unicode() >= 0x80 && !c.isSpace();
    }
    if (plain)
        return text;
    QStringList lines;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QString simple = line.simplified();
        if (!simple.isEmpty())
            lines.append(simple);
    }
    return lines.join(QLatin1Char('\n'));
}
