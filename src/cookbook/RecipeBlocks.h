// A recipe's page, read as a flow, turned into blocks set on the pages: the
// list markers and indents, the looks of the one style, and bold, italic and
// links as the text's formats.
#pragma once

#include "MarkupSink.h"
#include "RecipeFlow.h"

#include <functional>
#include <vector>

class PrintStyle;

class RecipeBlocks : public MarkupSink {
public:
    // keep_going is asked now and then during a long recipe; false stops it.
    RecipeBlocks(RecipeFlow& flow, const PrintStyle& style, std::function<bool()> keep_going);

    // A heading of the cookbook's own above the page: the recipe's title, or
    // a chapter's; place is told where it was set.
    void heading(const QString& text, const TextLook& look, FlowPlace* place);

    enum class Outcome { set, failed, stopped };
    // How the blocks so far went: set, a page that could not be started, or
    // stopped by keep_going. Once not set, the rest is passed over.
    Outcome outcome() const { return outcome_; }

    void begin_block(BlockKind kind, int level) override;
    void end_block() override;
    void begin_list(ListKind kind) override;
    void end_list() override;
    void begin_item() override;
    void end_item() override;
    void text(std::string_view utf8, const TextStyle& style) override;
    void line_break() override;
    void rule() override;

private:
    struct List {
        ListKind kind;
        int count;
    };

    void set(bool continues);

    RecipeFlow& flow_;
    const PrintStyle& style_;
    std::function<bool()> keep_going_;
    Outcome outcome_ = Outcome::set;
    std::vector<List> lists_;
    // The marker the next block of the open item starts with.
    QString marker_;
    FlowBlock block_;
    int pieces_ = 0;
};
