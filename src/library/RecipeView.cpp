/*
 * Builds what the viewer, printing and plain-text export get from a recipe record. A record with
 * ingredient or direction fields is laid out from those fields through recipe_from_record and
 * recipe_page_body. Any other record is laid out from its stored page (the highlight field before
 * CONTENT), cut to twice page_display_limit and read by read_page_layout. scaling_of picks the
 * yield and decides whether anything can be scaled for both paths, and ScalingOf and the scale
 * note in RecipeViewPage both go through it. ScaledRecord rewrites CONTENT with scaled amounts and
 * a note on top.
 */
#include "RecipeView.h"

#include "Amount.h"
#include "PageLayout.h"
#include "RecipeFields.h"
#include "RecipeHtml.h"
#include "SearchWords.h"
#include "Servings.h"
#include "page_display.h"
#include "search_marks.h"

#include <algorithm>
#include <string>

namespace {

// Shown as the title or the page text of a record that lacks that field.
const char* const missing_field = "Error: Field not found!";

// The page a record shows from: its marked page when it keeps one, as the
// described page prefers it, else its CONTENT.
bool stored_page(RecordView record, std::string_view& page)
{
    // The || stops at the first hit, so CONTENT is read only when the highlight field is absent.
    // The result is false when the record has neither field.
    return record.value(highlight_field, page) || record.value("CONTENT", page);
}

// The viewer shows at most page_display_limit bytes of a page, so a longer
// stored page is read only as far as twice that (room for the markup the
// style adds): a page of megabytes is shown at once.
struct ShownPart {
    // The members must stay in this order: cut and layout are both initialised from page, so page
    // must be set first.
    std::string_view page;
    bool cut = false;
    PageLayout layout;

    explicit ShownPart(std::string_view whole)
        : page(whole.substr(0, 2 * page_display_limit))
        , cut(page.size() < whole.size())
        , layout(read_page_layout(page))
    {
    }
};

// An amount counts only when read_amount takes all of it: a 6-byte amount must give 6. An empty
// amount never counts.
bool has_amount(const Ingredient& ingredient)
{
    Quantity quantity;
    const std::string& amount = ingredient.amount.str();
    return !amount.empty() && read_amount(amount, quantity) == amount.size();
}

// A servings value that gives no positive number falls back to the yield field.
double field_yield(const Recipe& recipe)
{
    const double servings = yield_number(recipe.servings.str());
    return servings > 0 ? servings : yield_number(recipe.yield.str());
}

// The CONTENT an import wrote for a structured recipe, with the amount of
// each ingredient line scaled where the line stands whole between two tags,
// in the order of the ingredient fields.
std::string scaled_field_page(std::string_view page, const Recipe& recipe, double factor)
{
    std::string scaled;
    // The copy point only moves forward, so each line is looked for after the previous match. A
    // line that appears only earlier in the page is skipped, and the ingredient order holds.
    std::size_t copied = 0;
    for (const Recipe::Group& group : recipe.ingredients) {
        for (const Ingredient& ingredient : group.lines) {
            if (!has_amount(ingredient))
                continue;
            const std::string line = ingredient.line().str();
            std::size_t at = page.find(line, copied);
            // A match counts only when '>' comes right before it and '<' right after it. A match
            // at offset 0 never counts.
            while (at != std::string_view::npos &&
                   (at == 0 || page[at - 1] != '>' || page.substr(at + line.size(), 1) != "<"))
                at = page.find(line, at + 1);
            if (at == std::string_view::npos)
                continue;
            scaled.append(page, copied, at - copied);
            scaled += scaled_amount(ingredient.amount.str(), factor);
            // Only the first amount.length() bytes of the matched line are replaced. For "<li>2
            // cups flour</li>" with amount "2", the "2" becomes scaled_amount's text and " cups
            // flour</li>" is copied on the next step.
            copied = at + ingredient.amount.length();
        }
    }
    // This copies the tail after the last replaced amount. When no line matches, the whole page
    // comes back unchanged.
    scaled.append(page, copied, std::string_view::npos);
    return scaled;
}

}  // namespace

bool ShownFromFields(RecordView record)
{
    return record.has(recipe_field::ingredients) || record.has(recipe_field::directions);
}

namespace {

// With no layout, the answer comes from the fields alone: the record is scalable when any
// ingredient line in any group has a full amount. With a layout, the layout decides scalability,
// and a positive layout yield overrides the yield from the fields.
RecipeScaling scaling_of(RecordView record, const PageLayout* layout)
{
    RecipeScaling scaling;
    const Recipe fields = recipe_from_record(record);
    scaling.yield = field_yield(fields);
    if (!layout) {
        for (const Recipe::Group& group : fields.ingredients)
            scaling.scalable = scaling.scalable || std::any_of(group.lines.begin(), group.lines.end(), has_amount);
        return scaling;
    }
    scaling.scalable = layout->scalable();
    if (yield_number(layout->yield()) > 0)
        scaling.yield = yield_number(layout->yield());
    return scaling;
}

}  // namespace

// Records shown from fields ignore their stored page. Other records are judged on the same cut
// part that the viewer shows, so an amount beyond twice page_display_limit does not make the
// record scalable.
RecipeScaling ScalingOf(RecordView record)
{
    if (ShownFromFields(record))
        return scaling_of(record, nullptr);
    std::string_view page;
    stored_page(record, page);
    const ShownPart part(page);
    return scaling_of(record, &part.layout);
}

zstring RecipeViewPage(RecordView record, const std::vector<zstring>& words, double scale)
{
    RecipePageOptions options;
    options.scale = scale;
    if (!words.empty()) {
        const TextEncoding encoding = ShownEncoding(record);
        // The lambda holds words by reference. options is local to this call, so the reference
        // never outlives the caller's vector.
        options.mark = [&words, encoding](std::string& html, std::string_view text) {
            html += mark_words(zstring(text.data(), text.size()), words, encoding).str();
        };
    }
    std::string html = "<HTML><HEAD><STYLE type=\"text/css\">";
    html += recipe_style_sheet();
    html += "</STYLE></HEAD><BODY>";
    if (ShownFromFields(record)) {
        Recipe recipe = recipe_from_record(record);
        // The check is on the record's TITLE field, not recipe.title.
        if (!record.has("TITLE"))
            recipe.title = missing_field;
        // The note's yield comes from the fields path, the same value ScalingOf gives this record.
        if (scale != 1)
            options.scale_note = scale_note(scale, scaling_of(record, nullptr).yield);
        html += recipe_page_body(recipe, options);
    } else {
        std::string_view title = missing_field;
        record.value("TITLE", title);
        std::string_view page = missing_field;
        stored_page(record, page);
        const ShownPart part(page);
        if (scale != 1)
            options.scale_note = scale_note(scale, scaling_of(record, &part.layout).yield);
        html += page_layout_body(title, part.page, part.layout, options);
        // Said here too, in case the style made the part short enough to
        // be shown whole.
        if (part.cut)
            html += std::string("<hr><p><i>") + shortened_note + "</i></p>";
    }
    html += "</BODY></HTML>";
    return zstring(std::move(html));
}

// The record is copied first, and that copy is returned as is for scale 1, for a missing CONTENT
// or when nothing is scalable. The page read here is CONTENT, never the highlight field.
NameTaggedRecord ScaledRecord(RecordView record, double scale)
{
    NameTaggedRecord scaled(record);
    std::string_view page;
    if (scale == 1 || !record.value("CONTENT", page))
        return scaled;
    const RecipeScaling scaling = ScalingOf(record);
    if (!scaling.scalable)
        return scaled;
    // The note goes in <P><I> ahead of the scaled page.
    std::string content = "<P><I>" + scale_note(scale, scaling.yield) + "</I></P>";
    content += ShownFromFields(record) ? scaled_field_page(page, recipe_from_record(record), scale)
                                       : scaled_page(page, read_page_layout(page), scale);
    scaled.set("CONTENT", zstring(std::move(content)));
    return scaled;
}

Recipe RecordRecipe(RecordView record)
{
    // The title and any yield come from the record's fields. For a page-based record, the
    // ingredients and directions always come from the page. The page's yield is used only when the
    // record's own yield is empty.
    Recipe recipe = recipe_from_record(record);
    if (ShownFromFields(record))
        return recipe;
    std::string_view page;
    record.value("CONTENT", page);
    const Recipe read = page_recipe(read_page_layout(page));
    if (recipe.yield.empty())
        recipe.yield = read.yield;
    recipe.ingredients = read.ingredients;
    recipe.directions = read.directions;
    return recipe;
}
