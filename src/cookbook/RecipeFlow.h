// Sets recipes on pages one after another: each block is laid out once,
// placed and painted. A recipe that fits on the rest of the page goes there;
// one that fits on a page starts a fresh one; a longer one starts a fresh
// page and flows over as many as it needs, breaking between lines and never
// right after a heading. Only what one page needs is held at a time, so a
// recipe of any length costs memory in proportion to a page.
#pragma once

#include <QList>
#include <QString>
#include <QTextLayout>

#include <memory>
#include <vector>

class PageSequence;
struct TextLook;

// Where something was set: the page (in the order painted) and the top of
// its first line, in the painter's coordinates.
struct FlowPlace {
    int page = 0;
    qreal top = 0;
};

// A block of a recipe to be set.
struct FlowBlock {
    QString text;  // QChar::LineSeparator breaks a line
    QList<QTextLayout::FormatRange> formats;
    const TextLook* look = nullptr;
    qreal above = 0;
    qreal below = 0;
    qreal indent = 0;
    // Before its first line, in the margin: a bullet or a number.
    QString marker;
    // Kept on a page with the line after it.
    bool heading = false;
    // A horizontal rule instead of text.
    bool rule = false;
    // Told where the block's first line was set, when not null.
    FlowPlace* place = nullptr;
};

class RecipeFlow {
public:
    // Recipes are set `gap` apart, in device units.
    RecipeFlow(PageSequence& pages, qreal gap);
    ~RecipeFlow();

    // A recipe begins.
    void begin();
    // Adds the block to the recipe. A block that continues goes on in the
    // next call: a long paragraph handed on in pieces. False when a page
    // could not be started.
    bool add(FlowBlock block, bool continues = false);
    // Ends the recipe. False when a page could not be started.
    bool end();
    // What comes next starts on a fresh page, unless this one is still empty.
    bool break_page();

private:
    struct Piece;

    Piece lay_out(FlowBlock block, bool continues);
    bool paint_held(bool keep_last_heading);
    bool paint(const Piece& piece);
    bool next_page();

    PageSequence& pages_;
    qreal room_;
    qreal gap_;
    qreal y_ = 0;
    // The pieces of the recipe laid out but not yet painted, and their height.
    std::vector<Piece> held_;
    qreal held_height_ = 0;
    bool flowing_ = false;
    // The start of a paragraph's last line, laid out again with its next piece.
    FlowBlock carried_;
    bool carrying_ = false;
};
