/*
 * Prints one recipe request. The title is in bold sans serif, wrapped to the page width, and
 * appears on the first page only. The body uses a fixed-pitch font, with each line cut to as many
 * characters as 'M' widths fit across the page. Every page has a centred "Page n of m" footer. A
 * first pass splits the lines into page ranges, so the page count is known before anything is
 * drawn. A second pass then draws each range with the same line height.
 */
#include "RecipePrinter.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>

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

// A fixed pitch is required, because the column count assumes every character is as wide as 'M'.
// When the font that Courier New matches is not fixed pitch, the system's fixed font is used at
// the same point size.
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

// Cuts lines wider than the page into pieces of at most columns characters.
QStringList fitted_lines(const QStringList& lines, int columns)
{
    QStringList fitted;
    for (const QString& line : lines) {
        // An empty line gives no pieces in the loop below, so it is kept here as one empty line. A
        // 25-character line with 10 columns becomes pieces of 10, 10 and 5.
        if (line.isEmpty())
            fitted.append(line);
        for (qsizetype at = 0; at < line.size(); at += columns)
            fitted.append(line.mid(at, columns));
    }
    return fitted;
}

}  // namespace

bool print_request(QPrinter& printer, const PrintRequest& request)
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
    // The footer takes the last line spacing of the page, and the body stops one more body line
    // above it, leaving a blank line's gap.
    const int body_bottom = footer_top - line_height;

    const QRect title_box = title_metrics.boundingRect(QRect(0, 0, width, body_bottom),
                                                       Qt::TextWordWrap, request.title);
    // The first page's body starts below the title plus one blank body line. With no title, it
    // starts at the top.
    const int first_top = request.title.isEmpty() ? 0 : title_box.height() + line_height;

    // Both max(1, ...) guards keep the division and the later cutting away from zero. For example,
    // a width of 4800 and an 'M' of 60 give 80 columns.
    const int columns = std::max(1, width / std::max(1, body_metrics.horizontalAdvance(QLatin1Char('M'))));
    const QStringList lines = fitted_lines(request.lines, columns);

    // Pages as ranges of lines, so every foot can name the page count.
    std::vector<qsizetype> page_starts{0};
    int y = first_top;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // The y > 0 test makes every page take at least one line, even one that overflows. If a
        // tall title leaves no room, index 0 is pushed a second time, and the first page holds the
        // title alone. With no lines at all, there is still one page.
        if (y + line_height > body_bottom && y > 0) {
            page_starts.push_back(i);
            y = 0;
        }
        y += line_height;
    }
    const int pages = static_cast<int>(page_starts.size());

    for (int page = 0; page < pages; ++page) {
        // Each page after the first begins with newPage; if that fails, printing stops with false.
        if (page > 0 && !printer.newPage())
            return false;
        y = 0;
        if (page == 0 && !request.title.isEmpty()) {
            painter.setFont(title);
            painter.drawText(QRect(0, 0, width, title_box.height()), Qt::TextWordWrap, request.title);
            y = first_top;
        }
        painter.setFont(body);
        const qsizetype end = page + 1 < pages ? page_starts[page + 1] : lines.size();
        for (qsizetype i = page_starts[page]; i < end; ++i) {
            // drawText with a point places the baseline, so the ascent is added to reach the
            // line's top edge at y.
            painter.drawText(0, y + body_metrics.ascent(), lines[i]);
            y += line_height;
        }
        painter.setFont(footer);
        painter.drawText(QRect(0, footer_top, width, footer_metrics.lineSpacing()), Qt::AlignHCenter,
                         QStringLiteral("Page %1 of %2").arg(page + 1).arg(pages));
    }
    // Success needs both a clean end of painting and no error state on the printer.
    return painter.end() && printer.printerState() != QPrinter::Error;
}
