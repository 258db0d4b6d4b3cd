/*
 * Finds JSON-LD script bodies in a page's raw bytes without parsing the HTML: json_ld_scripts
 * walks from one "<" to the next, skips comments and whole elements that script_element_end
 * measures, and checks only script opening tags for an ld+json type. The views it returns point
 * into `page`, so the page must outlive them. find_ignoring_case and holds_word are plain byte
 * searches that fold ASCII letters only.
 */
#include "JsonLdScripts.h"

#include "HtmlText.h"
#include "html_text.h"

#include <QString>

#include <algorithm>
#include <string>

namespace {

char lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Whether the opening tag's type is JSON-LD.
bool is_json_ld(std::string_view tag)
{
    // A cheap byte check first: only tags holding "json" in some case pay for the QString and the
    // entity decoding below.
    if (find_ignoring_case(tag, "json") == std::string_view::npos)
        return false;
    const QString text = decode_entities(QString::fromUtf8(tag.data(), static_cast<qsizetype>(tag.size())));
    return text.contains(QLatin1String("ld+json"), Qt::CaseInsensitive);
}

}  // namespace

std::vector<std::string_view> json_ld_scripts(std::string_view page)
{
    std::vector<std::string_view> scripts;
    for (std::size_t at = page.find('<'); at != std::string_view::npos; at = page.find('<', at)) {
        if (page.compare(at, 4, "<!--") == 0) {
            const std::size_t end = page.find("-->", at + 4);
            // An unclosed comment hides the rest of the page, so the search stops there.
            if (end == std::string_view::npos)
                break;
            at = end + 3;
            continue;
        }
        // Most tags are told apart by their first letter.
        const char first = at + 1 < page.size() ? lower(page[at + 1]) : '\0';
        // A result of 0 means no element that script_element_end skips starts here, and the "<" is
        // stepped over by one byte.
        const std::size_t end = first == 's' ? script_element_end(page.data(), page.size(), at) : 0;
        if (end == 0) {
            ++at;
            continue;
        }
        const bool script = find_ignoring_case(page.substr(at + 1, 6), "script") == 0;
        // tag_end below end means the opening tag closes before the element does; the body then
        // runs from just past ">" to the first "</script" after it, or to the page's end.
        const std::size_t tag_end = std::min(page.find('>', at), end);
        if (script && tag_end < end && is_json_ld(page.substr(at, tag_end - at))) {
            const std::size_t close = std::min(find_ignoring_case(page, "</script", tag_end), page.size());
            scripts.push_back(page.substr(tag_end + 1, close - tag_end - 1));
        }
        // Jumping to end passes over the whole element, so a "<" inside a script or style body
        // never starts a tag.
        at = end;
    }
    return scripts;
}

std::size_t find_ignoring_case(std::string_view text, std::string_view lower_word, std::size_t from)
{
    // A word that starts with a byte of no letter case ("</script") is
    // looked for only where that byte stands, found by a fast search: the
    // text may be a whole page.
    const bool jump = !lower_word.empty() && lower(lower_word[0]) == lower_word[0] &&
                      !(lower_word[0] >= 'a' && lower_word[0] <= 'z');
    for (std::size_t at = from; at + lower_word.size() <= text.size(); ++at) {
        if (jump) {
            // Example: looking for "</script" in "a</SCRIPT>", find jumps to the "<" at 1 and the
            // lowered compare matches there; a word starting with a letter is tried at every
            // position instead.
            at = text.find(lower_word[0], at);
            if (at == std::string_view::npos || at + lower_word.size() > text.size())
                return std::string_view::npos;
        }
        std::size_t i = 0;
        while (i < lower_word.size() && lower(text[at + i]) == lower_word[i])
            ++i;
        if (i == lower_word.size())
            return at;
    }
    return std::string_view::npos;
}

bool holds_word(std::string_view text, std::string_view lower_word)
{
    // Only the all-lowercase and all-uppercase forms are searched: "recipe" finds "recipe" and
    // "RECIPE" but not "Recipe".
    std::string upper_word(lower_word);
    for (char& c : upper_word)
        c = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
    return text.find(lower_word) != std::string_view::npos || text.find(upper_word) != std::string_view::npos;
}
