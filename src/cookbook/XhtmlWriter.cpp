#include "XhtmlWriter.h"

#include <QColor>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

#include <algorithm>
#include <vector>

namespace {

bool allowed_in_xml(char32_t c)
{
    if (c == '\t' || c == '\n')
        return true;
    if (c < 0x20 || (c >= 0x7F && c <= 0x9F))
        return false;
    return c != 0xFFFE && c != 0xFFFF && !(c >= 0xD800 && c <= 0xDFFF);
}

QString attribute(const QString& text)
{
    return text.toHtmlEscaped();
}

bool ordered(QTextListFormat::Style style)
{
    return style != QTextListFormat::ListDisc && style != QTextListFormat::ListCircle &&
           style != QTextListFormat::ListSquare;
}

QString list_type(QTextListFormat::Style style)
{
    switch (style) {
    case QTextListFormat::ListLowerAlpha:
        return QStringLiteral(" type=\"a\"");
    case QTextListFormat::ListUpperAlpha:
        return QStringLiteral(" type=\"A\"");
    case QTextListFormat::ListLowerRoman:
        return QStringLiteral(" type=\"i\"");
    case QTextListFormat::ListUpperRoman:
        return QStringLiteral(" type=\"I\"");
    default:
        return QString();
    }
}

QString font_size(const QTextCharFormat& format)
{
    if (format.hasProperty(QTextFormat::FontPointSize))
        return QString::number(format.fontPointSize()) + QLatin1String("pt");
    if (!format.hasProperty(QTextFormat::FontSizeAdjustment))
        return QString();
    static const char* const sizes[] = {"x-small", "small", "medium", "large", "x-large", "xx-large"};
    const int adjustment = std::clamp(format.intProperty(QTextFormat::FontSizeAdjustment), -2, 3);
    return QString::fromLatin1(sizes[adjustment + 2]);
}

QString link_target(const QTextCharFormat& format)
{
    if (!format.isAnchor())
        return QString();
    const QUrl url(format.anchorHref());
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https") &&
                           scheme != QLatin1String("mailto")))
        return QString();
    return url.toString(QUrl::FullyEncoded);
}

class Writer {
public:
    QString out;

    // The blocks and frames from it to the end of their frame.
    void flow(QTextFrame::iterator it)
    {
        for (; !it.atEnd(); ++it) {
            if (QTextFrame* frame = it.currentFrame()) {
                close_lists(0);
                if (auto* table = qobject_cast<QTextTable*>(frame))
                    write_table(*table);
                else
                    flow(frame->begin());
            } else {
                write_block(it.currentBlock());
            }
        }
        close_lists(0);
    }

private:
    struct OpenList {
        QTextList* list;
        bool item_open;
    };

    void close_lists(std::size_t keep)
    {
        while (lists_.size() > keep) {
            if (lists_.back().item_open)
                out += QLatin1String("</li>");
            out += ordered(lists_.back().list->format().style()) ? QLatin1String("</ol>") : QLatin1String("</ul>");
            lists_.pop_back();
        }
    }

    // Opens the item of a block in a list: a list met before goes on, a
    // deeper one nests in the open item, any other starts afresh.
    void open_item(QTextList* list)
    {
        const auto found = std::find_if(lists_.begin(), lists_.end(),
                                        [list](const OpenList& open) { return open.list == list; });
        if (found != lists_.end()) {
            close_lists(static_cast<std::size_t>(found - lists_.begin()) + 1);
            if (lists_.back().item_open)
                out += QLatin1String("</li>");
        } else {
            const int indent = list->format().indent();
            while (!lists_.empty() && lists_.back().list->format().indent() >= indent)
                close_lists(lists_.size() - 1);
            const QTextListFormat::Style style = list->format().style();
            out += ordered(style) ? QLatin1String("<ol") + list_type(style) + QLatin1Char('>') : QStringLiteral("<ul>");
            lists_.push_back({list, false});
        }
        out += QLatin1String("<li>");
        lists_.back().item_open = true;
    }

    void write_block(const QTextBlock& block)
    {
        const QTextBlockFormat format = block.blockFormat();
        if (QTextList* list = block.textList()) {
            open_item(list);
            write_text(block, false);
            return;
        }
        close_lists(0);
        if (format.hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth)) {
            out += QLatin1String("<hr/>");
            return;
        }
        const int level = format.headingLevel();
        const QString tag = level > 0 ? QStringLiteral("h%1").arg(std::min(6, level + 2)) : QStringLiteral("p");
        out += QLatin1Char('<') + tag;
        const Qt::Alignment align = format.alignment() & Qt::AlignHorizontal_Mask;
        if (align & Qt::AlignHCenter)
            out += QLatin1String(" style=\"text-align: center\"");
        else if (align & Qt::AlignRight)
            out += QLatin1String(" style=\"text-align: right\"");
        else if (align & Qt::AlignJustify)
            out += QLatin1String(" style=\"text-align: justify\"");
        out += QLatin1Char('>');
        if (block.length() <= 1)
            out += QLatin1String("<br/>");
        write_text(block, level > 0);
        out += QLatin1String("</") + tag + QLatin1Char('>');
    }

    void write_table(QTextTable& table)
    {
        if (table.rows() == 0 || table.columns() == 0)
            return;
        out += QLatin1String("<table><tbody>");
        for (int row = 0; row < table.rows(); ++row) {
            out += QLatin1String("<tr>");
            for (int column = 0; column < table.columns(); ++column) {
                const QTextTableCell cell = table.cellAt(row, column);
                if (cell.row() != row || cell.column() != column)
                    continue;  // covered by a spanning cell
                out += QLatin1String("<td");
                if (cell.rowSpan() > 1)
                    out += QStringLiteral(" rowspan=\"%1\"").arg(cell.rowSpan());
                if (cell.columnSpan() > 1)
                    out += QStringLiteral(" colspan=\"%1\"").arg(cell.columnSpan());
                out += QLatin1Char('>');
                std::vector<OpenList> outer;
                outer.swap(lists_);
                flow(cell.begin());
                lists_.swap(outer);
                out += QLatin1String("</td>");
            }
            out += QLatin1String("</tr>");
        }
        out += QLatin1String("</tbody></table>");
    }

    // Each fragment in its own complete set of style elements, so nothing
    // can overlap. A heading's own weight and size are left to its element.
    void write_text(const QTextBlock& block, bool heading)
    {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QString text = xhtml_text(fragment.text());
            if (text.isEmpty())
                continue;
            const QTextCharFormat format = fragment.charFormat();
            QString open;
            QString close;
            const auto wrap = [&](const QString& start, const char* name) {
                open += start;
                close.prepend(QLatin1String("</") + QLatin1String(name) + QLatin1Char('>'));
            };
            const QString href = link_target(format);
            if (!href.isEmpty())
                wrap(QLatin1String("<a href=\"") + attribute(href) + QLatin1String("\">"), "a");
            if (format.fontWeight() > QFont::Medium && !heading)
                wrap(QStringLiteral("<b>"), "b");
            if (format.fontItalic())
                wrap(QStringLiteral("<i>"), "i");
            if (format.fontUnderline() && href.isEmpty())
                wrap(QStringLiteral("<u>"), "u");
            if (format.fontStrikeOut())
                wrap(QStringLiteral("<s>"), "s");
            if (format.verticalAlignment() == QTextCharFormat::AlignSuperScript)
                wrap(QStringLiteral("<sup>"), "sup");
            else if (format.verticalAlignment() == QTextCharFormat::AlignSubScript)
                wrap(QStringLiteral("<sub>"), "sub");
            QStringList style;
            if (format.hasProperty(QTextFormat::ForegroundBrush) && href.isEmpty())
                style << QLatin1String("color: ") + format.foreground().color().name();
            if (format.hasProperty(QTextFormat::BackgroundBrush))
                style << QLatin1String("background-color: ") + format.background().color().name();
            const QString size = heading ? QString() : font_size(format);
            if (!size.isEmpty())
                style << QLatin1String("font-size: ") + size;
            if (!style.isEmpty())
                wrap(QLatin1String("<span style=\"") + style.join(QLatin1String("; ")) + QLatin1String("\">"), "span");
            out += open + text + close;
        }
    }

    std::vector<OpenList> lists_;
};

}  // namespace

QString xhtml_text(const QString& text)
{
    QString result;
    result.reserve(text.size());
    for (const char32_t c : QStringView(text).toUcs4()) {
        switch (c) {
        case '&':
            result += QLatin1String("&amp;");
            break;
        case '<':
            result += QLatin1String("&lt;");
            break;
        case '>':
            result += QLatin1String("&gt;");
            break;
        case QChar::LineSeparator:
            result += QLatin1String("<br/>");
            break;
        case QChar::ObjectReplacementCharacter:
            break;  // a picture
        default:
            if (allowed_in_xml(c))
                result += QStringView(QChar::fromUcs4(c));
        }
    }
    return result;
}

QString document_xhtml(const QTextDocument& document)
{
    Writer writer;
    writer.flow(document.rootFrame()->begin());
    return writer.out;
}
