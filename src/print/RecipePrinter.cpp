#include "RecipePrinter.h"

#include "RecordText.h"
#include "name_tagged_record.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPagedPaintDevice>
#include <QPainter>

#include <algorithm>
#include <vector>

namespace {

constexpr int body_point_size = 10;

QFont title_font()
{
    QFont font;
    font.setFamilies({QStringLiteral("Microsoft Sans Serif")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(14);
    font.setBold(true);
    return font;
}

QFont footer_font()
{
    QFont font;
    font.setFamilies({QStringLiteral("Microsoft Sans Serif")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(8);
    return font;
}

QFont body_font()
{
    QFont font;
    font.setFamilies({QStringLiteral("Courier New")});
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPointSize(body_point_size);
    if (QFontInfo(font).fixedPitch())
        return font;
    QFont fallback = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fallback.setPointSize(body_point_size);
    return fallback;
}

// The pieces of a line that each fit the width: broken at a space, the last
// one that leaves the piece within the width, which then goes; a word wider
// than the width is cut where it reaches it (never inside a surrogate pair).
// Widths add up character by character, so a line of any length takes time
// in proportion to its length.
QStringList fitted_pieces(const QString& line, const QFontMetrics& metrics, int width)
{
    if (metrics.horizontalAdvance(line) <= width)
        return {line};
    QStringList pieces;
    qsizetype start = 0;
    while (start < line.size()) {
        qsizetype end = start;
        qsizetype last_space = -1;
        int used = 0;
        while (end < line.size()) {
            const qsizetype length =
                line[end].isHighSurrogate() && end + 1 < line.size() && line[end + 1].isLowSurrogate() ? 2 : 1;
            const int advance = length == 1 ? metrics.horizontalAdvance(line[end])
                                            : metrics.horizontalAdvance(line.mid(end, length));
            if (used + advance > width && end > start)
                break;
            if (line[end] == QLatin1Char(' '))
                last_space = end;
            used += advance;
            end += length;
        }
        if (end < line.size() && line[end] == QLatin1Char(' '))
            last_space = end;
        if (end < line.size() && last_space > start) {
            pieces.append(line.mid(start, last_space - start));
            start = last_space + 1;
        } else {
            pieces.append(line.mid(start, end - start));
            start = end;
        }
    }
    return pieces;
}

// One line of print, in the title's font or the body's.
struct Row {
    QString text;
    bool title;
};

}  // namespace

PrintRequest RecipePrintRequest(const NameTaggedRecord& record)
{
    zstring title;
    zstring content;
    record.get("TITLE", title);
    record.get("CONTENT", content);
    PrintRequest request{display_text(title), display_text(content).split(QLatin1Char('\n'))};
    for (QString& line : request.lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    return request;
}

QMarginsF recipe_page_margins()
{
    return QMarginsF(15, 15, 15, 15);
}

bool print_request(QPagedPaintDevice& printer, const PrintRequest& request)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;

    const QFont title = title_font();
    const QFont body = body_font();
    const QFont footer = footer_font();
    const QFontMetrics title_metrics(title, &printer);
    const QFontMetrics body_metrics(body, &printer);
    const QFontMetrics footer_metrics(footer, &printer);

    const int width = printer.width();
    const int line_height = body_metrics.lineSpacing();
    const int footer_top = printer.height() - footer_metrics.lineSpacing();
    const int body_bottom = footer_top - line_height;

    // The title, a blank line, then the recipe's lines, each cut to the width.
    std::vector<Row> rows;
    if (!request.title.isEmpty()) {
        for (const QString& piece : fitted_pieces(request.title, title_metrics, width))
            rows.push_back({piece, true});
        rows.push_back({QString(), false});
    }
    for (const QString& line : request.lines)
        for (const QString& piece : fitted_pieces(line, body_metrics, width))
            rows.push_back({piece, false});
    auto height = [&](const Row& row) { return row.title ? title_metrics.lineSpacing() : line_height; };

    // Pages as ranges of rows, so every foot can name the page count.
    std::vector<std::size_t> page_starts{0};
    int y = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (y + height(rows[i]) > body_bottom && y > 0) {
            page_starts.push_back(i);
            y = 0;
        }
        y += height(rows[i]);
    }
    const int pages = static_cast<int>(page_starts.size());

    for (int page = 0; page < pages; ++page) {
        if (page > 0 && !printer.newPage())
            return false;
        y = 0;
        const std::size_t end = page + 1 < pages ? page_starts[page + 1] : rows.size();
        for (std::size_t i = page_starts[page]; i < end; ++i) {
            const Row& row = rows[i];
            painter.setFont(row.title ? title : body);
            painter.drawText(0, y + (row.title ? title_metrics : body_metrics).ascent(), row.text);
            y += height(row);
        }
        painter.setFont(footer);
        painter.drawText(QRect(0, footer_top, width, footer_metrics.lineSpacing()), Qt::AlignHCenter,
                         QStringLiteral("Page %1 of %2").arg(page + 1).arg(pages));
    }
    return painter.end();
}
