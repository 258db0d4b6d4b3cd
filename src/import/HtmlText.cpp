#include "HtmlText.h"

#include "html_entities.h"

#include <QStringList>

namespace {

// The longest entity name looked for, "#x10FFFF" included.
constexpr int longest_entity = 10;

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
    QString out;
    out.reserve(html.size());
    // Past the last ">", no "<" starts a tag: found once, not searched for
    // again at every "<".
    const qsizetype last_close = html.lastIndexOf(QLatin1Char('>'));
    qsizetype i = 0;
    while (i < html.size()) {
        const QChar c = html[i];
        const QChar next = i + 1 < html.size() ? html[i + 1] : QChar();
        const bool closing = next == QLatin1Char('/');
        const QChar first = closing && i + 2 < html.size() ? html[i + 2] : next;
        if (c != QLatin1Char('<') || !(is_ascii_letter(first) || next == QLatin1Char('!'))) {
            out += c;
            ++i;
            continue;
        }
        if (html.mid(i, 4) == QLatin1String("<!--")) {
            const qsizetype end = html.indexOf(QLatin1String("-->"), i + 4);
            i = end < 0 ? html.size() : end + 3;
            continue;
        }
        const qsizetype end = i < last_close ? html.indexOf(QLatin1Char('>'), i) : -1;
        if (end < 0) {
            out += c;
            ++i;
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

}  // namespace

QString decode_entities(const QString& text)
{
    if (!text.contains(QLatin1Char('&')))
        return text;
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        if (text[i] == QLatin1Char('&')) {
            qsizetype semicolon = i + 1;
            while (semicolon < text.size() && semicolon - i - 1 <= longest_entity && text[semicolon] != QLatin1Char(';'))
                ++semicolon;
            if (semicolon < text.size() && text[semicolon] == QLatin1Char(';') && semicolon > i + 1) {
                const char32_t code = html_entity_code(text.mid(i + 1, semicolon - i - 1).toLatin1().toStdString());
                if (code != 0) {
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

QString html_to_plain_text(const QString& html)
{
    QString text = decode_entities(remove_tags(html));
    for (QChar& c : text)
        if (c != QLatin1Char('\n') && (c.category() == QChar::Other_Control || c.isSpace()))
            c = QLatin1Char(' ');
    QStringList lines;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QString simple = line.simplified();
        if (!simple.isEmpty())
            lines.append(simple);
    }
    return lines.join(QLatin1Char('\n'));
}
