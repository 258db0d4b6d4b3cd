/*
 * Works out the order and chapters of a cookbook by category. It first gathers every distinct name
 * in the listed records' categories field and ranks the names by TitleOrder on their display text.
 * It then drops each listed record into the group of the best-ranked name that InCategory accepts
 * among its categories, cuisine and keywords. Finally it joins the groups, opening a chapter where
 * each non-empty group begins.
 */
#include "CategoryChapters.h"

#include "Listing.h"
#include "RecipeFields.h"
#include "RecordText.h"
#include "TitleOrder.h"
#include "safe_file.h"

#include <algorithm>
#include <map>
#include <string>

std::vector<unsigned> category_order(const SafeFile& book, const std::vector<unsigned>& listed,
                                    std::vector<CookbookChapter>& chapters)
{
    // Cleared first, so the early return below leaves no chapters behind.
    chapters.clear();
    // The map removes duplicate names. Its value holds nothing yet; it is overwritten with each
    // name's rank once the names are sorted.
    std::map<std::string, std::size_t> rank;
    for (const unsigned position : listed)
        for (const std::string_view name : field_lines(book.record(position), recipe_field::categories))
            rank.emplace(std::string(name), 0);
    // No category anywhere: the listed order comes back unchanged and chapters stays empty.
    if (rank.empty())
        return listed;

    std::vector<std::string> names;
    names.reserve(rank.size());
    for (const auto& entry : rank)
        names.push_back(entry.first);
    const TitleOrder title_order;
    // The names arrive in the map's byte order, and the stable sort keeps that order among names
    // TitleOrder holds equal, so ranks never depend on chance.
    std::stable_sort(names.begin(), names.end(), [&title_order](const std::string& a, const std::string& b) {
        return title_order(display_text(zstring(a)), display_text(zstring(b)));
    });
    for (std::size_t i = 0; i < names.size(); ++i)
        rank[names[i]] = i;

    // By category, and last those in none.
    std::vector<std::vector<unsigned>> groups(names.size() + 1);
    for (const unsigned position : listed) {
        const RecordView record = book.record(position);
        // Starts at the index of the unnamed last group. With names {"Cakes", "Soups"}, a record
        // matching neither lands in groups[2].
        std::size_t first = names.size();
        for (const std::string_view field : {recipe_field::categories, recipe_field::cuisine, recipe_field::keywords}) {
            for (const std::string_view name : field_lines(record, field)) {
                const auto found = rank.find(std::string(name));
                // A cuisine or keyword name counts only if it is also a category name, since rank
                // only holds those. The lowest rank that InCategory confirms wins.
                if (found != rank.end() && found->second < first && InCategory(record, names[found->second]))
                    first = found->second;
            }
        }
        groups[first].push_back(position);
    }
    std::vector<unsigned> order;
    order.reserve(listed.size());
    for (std::size_t i = 0; i < groups.size(); ++i) {
        if (groups[i].empty())
            continue;
        // A chapter's first is the size of order before its group is appended. With group sizes 3,
        // 0 and 2, the chapters start at 0 and 3, and the empty group gets no chapter.
        chapters.push_back({i < names.size() ? zstring(names[i]) : zstring(), order.size()});
        order.insert(order.end(), groups[i].begin(), groups[i].end());
    }
    return order;
}
