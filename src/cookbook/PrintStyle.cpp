#include "PrintStyle.h"

#include <QPaintDevice>
#include <QStringList>

#include <algorithm>

namespace {

// The size of running text, in points; every other size is a multiple.
constexpr qreal text_points = 11;

QFont styled(qreal em, bool bold, bool italic)
{
    QFont font = cookbook_font(text_points * em);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

}  // namespace

QFont cookbook_font(qreal point_size)
{
    QFont font;
    font.setFamilies(QStringList{QStringLiteral("Microsoft Sans Serif")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(point_size);
    return font;
}

PrintStyle::PrintStyle(const QPaintDevice& device)
{
    // One em of running text in device units.
    const qreal em = text_points * device.logicalDpiY() / 72;
    paragraph_ = {styled(1, false, false), 0.3 * em, 0.3 * em};
    // As the style sheet: h1 1.6em, h2 1.2em, h3 1em in italics; all bold.
    headings_[0] = {styled(1.6, true, false), 0, 0.4 * em};
    headings_[1] = {styled(1.2, true, false), 1.0 * em, 0.3 * em};
    headings_[2] = {styled(1, true, true), 0.6 * em, 0.2 * em};
    for (int level = 3; level < 6; ++level)
        headings_[level] = {styled(1, true, false), 0.6 * em, 0.2 * em};
    facts_ = {styled(1, false, false), 0.2 * em, 0.2 * em};
    note_ = {styled(1, false, true), 0.2 * em, 0.2 * em};
    about_ = {styled(0.9, false, false), 1.0 * em, 0};
    title_ = headings_[0];
    chapter_ = {styled(2.2, true, false), 0, 1.0 * em};
    list_indent_ = 1.5 * em;
    item_gap_ = 0.15 * em;
    recipe_gap_ = 1.8 * em;
}

const TextLook& PrintStyle::look(BlockKind kind, int level) const
{
    switch (kind) {
    case BlockKind::heading:
        return headings_[std::clamp(level, 1, 6) - 1];
    case BlockKind::facts:
        return facts_;
    case BlockKind::note:
        return note_;
    case BlockKind::about:
        return about_;
    case BlockKind::paragraph:
        break;
    }
    return paragraph_;
}
