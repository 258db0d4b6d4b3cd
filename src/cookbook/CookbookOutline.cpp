/*
 * Builds the bookmark tree from recipe titles and the places where recipes and chapters were set.
 * A cookbook with chapters nests recipes under chapter entries. Without chapters, a cookbook above
 * outline_without_letters has its recipes sorted by title under letter entries; a shorter one
 * lists them flat in book order.
 */
#include "CookbookOutline.h"

#include "Cookbook.h"
#include "CookbookSource.h"
#include "TitleOrder.h"

#include <algorithm>
#include <numeric>

namespace {

// The letter a title is filed under: its first letter without accents, in
// capitals; titles that begin with anything else are filed under "#".
QString letter_of(const QString& title)
{
    // Characters that are neither letters nor digits are skipped. A digit before any letter files
    // the title under "#". For example "'Écrevisses", once decomposed, gives "E", and "7-up cake"
    // gives "#".
    for (const QChar c : title) {
        if (c.isLetter()) {
            const QString base = QString(c).normalized(QString::NormalizationForm_D);
            return base.left(1).toUpper();
        }
        if (c.isDigit())
            break;
    }
    return QStringLiteral("#");
}

std::vector<OutlineEntry> by_letter(const CookbookSource& source, const std::vector<FlowPlace>& recipes)
{
    std::vector<QString> titles(source.count());
    std::vector<QString> letters(source.count());
    for (std::size_t i = 0; i < source.count(); ++i) {
        titles[i] = recipe_title(source, i);
        letters[i] = letter_of(titles[i]);
    }
    const TitleOrder title_order;
    std::vector<std::size_t> order(source.count());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        // Sorting by letter first keeps each letter's titles together even where TitleOrder alone
        // would mix them, and "#" takes its place among the letters as TitleOrder ranks it.
        if (letters[a] != letters[b])
            return title_order(letters[a], letters[b]);
        return title_order(titles[a], titles[b]);
    });
    std::vector<OutlineEntry> outline;
    for (const std::size_t i : order) {
        // Sorted equal letters sit next to each other, so each letter gets one parent, which
        // points at its first recipe in title order.
        if (outline.empty() || outline.back().title != letters[i])
            outline.push_back({letters[i], recipes[i], {}});
        outline.back().children.push_back({titles[i], recipes[i], {}});
    }
    return outline;
}

}  // namespace

std::vector<OutlineEntry> cookbook_outline(const CookbookSource& source, const std::vector<FlowPlace>& recipes,
                                           const std::vector<FlowPlace>& chapters)
{
    const std::vector<CookbookChapter> parts = source.chapters();
    // For example, 51 recipes without chapters are grouped by letter, while 50 stay flat.
    if (parts.empty() && source.count() > outline_without_letters)
        return by_letter(source, recipes);
    std::vector<OutlineEntry> outline;
    std::size_t chapter = 0;
    for (std::size_t i = 0; i < source.count(); ++i) {
        while (chapter < parts.size() && parts[chapter].first == i) {
            outline.push_back({chapter_title(parts[chapter]), chapters[chapter], {}});
            ++chapter;
        }
        OutlineEntry entry{recipe_title(source, i), recipes[i], {}};
        // Without chapters every recipe is at the top level; with them, it goes under the entry
        // last added.
        if (outline.empty() || parts.empty())
            outline.push_back(std::move(entry));
        else
            outline.back().children.push_back(std::move(entry));
    }
    return outline;
}
