// The look of a printed recipe: the fonts and spacing of each kind of block,
// the same proportions as the recipe page's style sheet gives the window and
// the EPUB (recipe_style_sheet()), in the units of the device printed on.
#pragma once

#include "MarkupSink.h"

#include <QFont>

class QPaintDevice;

struct TextLook {
    QFont font;
    // Space above and below the block, in device units.
    qreal above = 0;
    qreal below = 0;
};

class PrintStyle {
public:
    explicit PrintStyle(const QPaintDevice& device);

    // A block of a recipe's page; a heading by its level.
    const TextLook& look(BlockKind kind, int level) const;
    // The recipe's title, and a chapter's title above its recipes.
    const TextLook& title() const { return title_; }
    const TextLook& chapter() const { return chapter_; }
    // How far each list level is indented, and the space between items.
    qreal list_indent() const { return list_indent_; }
    qreal item_gap() const { return item_gap_; }
    // The space between two recipes.
    qreal recipe_gap() const { return recipe_gap_; }

private:
    TextLook paragraph_;
    TextLook headings_[6];
    TextLook facts_;
    TextLook note_;
    TextLook about_;
    TextLook title_;
    TextLook chapter_;
    qreal list_indent_;
    qreal item_gap_;
    qreal recipe_gap_;
};

// The font cookbook text is set in, at a point size.
QFont cookbook_font(qreal point_size);
