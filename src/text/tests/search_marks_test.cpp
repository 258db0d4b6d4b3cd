#include "search_marks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string m(const std::string& word)
{
    return search_mark_open + word + search_mark_close;
}

std::string marked(const std::string& content, const std::vector<zstring>& words)
{
    return mark_words(zstring(content), words, TextEncoding::utf8).str();
}

TEST(SearchMarks, MarksOnlyTextBetweenTagsAndEarlierMarks)
{
    const struct {
        const char* content;
        std::vector<zstring> words;
        std::string expected;
    } cases[] = {
        {"Salt and salt", {"SALT"}, m("Salt") + " and " + m("salt")},
        {"Salt <img alt=\"salt\">", {"salt"}, m("Salt") + " <img alt=\"salt\">"},
        // An unclosed tag runs to the end.
        {"salt <a href=salt", {"salt"}, m("salt") + " <a href=salt"},
        // Entities stay whole; a lone "&" or ";" is text.
        {"fish & chips; &amp; &#233;", {"&", "amp", "233"}, "fish " + m("&") + " chips; &amp; &#233;"},
        {"fish & chips", {"h & c"}, "fis" + m("h & c") + "hips"},
        {"aaa", {"aa"}, m("aa") + "a"},
        {"sa<i>lt</i>", {"salt"}, "sa<i>lt</i>"},
        // A later word, or the same word again, never reaches into a mark.
        {"pepper", {"pepper", "pep", "pepper"}, m("pepper")},
        {"x", {""}, "x"},
        {"", {"a"}, ""},
        {"<p>Bake <b>bread</b> &amp; jam; amp up</p>", {"b", "amp", "font", "a"},
         "<p>" + m("B") + m("a") + "ke <b>" + m("b") + "re" + m("a") + "d</b> &amp; j" + m("a") + "m; " + m("amp")
             + " up</p>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(marked(c.content, c.words), c.expected) << c.content;
}

// The tags of a page in order, marks included.
std::vector<std::string> tags_of(const std::string& page)
{
    std::vector<std::string> tags;
    for (std::size_t at = page.find('<'); at != std::string::npos; at = page.find('<', at + 1))
        tags.push_back(page.substr(at, page.find('>', at) + 1 - at));
    return tags;
}

TEST(SearchMarks, OneLetterWordsGrowAPageByOneMarkPerLetter)
{
    // Marking one word after the other over the whole text used to mark
    // inside tags and earlier marks: this page grew to 64 KB.
    const std::string page = "<p>Boil <b>eggs</b> for ten minutes &amp; cool in <i>cold</i> waters.</p>";
    ASSERT_EQ(page.size(), 73u);
    const std::string result = marked(page, {"b", "o", "f", "n", "t", "e"});

    // The visible text "Boil eggs for ten minutes  cool in cold waters."
    // holds 17 of those letters.
    const std::size_t mark_size = std::string(search_mark_open).size() + std::string(search_mark_close).size();
    EXPECT_EQ(result.size(), page.size() + 17 * mark_size);
    // Every tag of the result is a tag of the page or a mark's, in order.
    std::vector<std::string> unmarked_tags;
    for (const std::string& tag : tags_of(result))
        if (tag != "<b>" && tag != "<FONT COLOR=\"#0000ff\">" && tag != "</FONT>" && tag != "</b>")
            unmarked_tags.push_back(tag);
    EXPECT_EQ(unmarked_tags, (std::vector<std::string>{"<p>", "<i>", "</i>", "</p>"}));
    EXPECT_NE(result.find("&amp;"), std::string::npos);
    std::string unmarked = result;
    for (const std::string mark : {search_mark_open, search_mark_close})
        for (std::size_t at = unmarked.find(mark); at != std::string::npos; at = unmarked.find(mark))
            unmarked.erase(at, mark.size());
    EXPECT_EQ(unmarked, page);
}

TEST(SearchMarks, AccentedWordsAreMarkedAsThePageShowsThem)
{
    // A Windows-1252 page holds "Crème" as C r 0xC8 m e; its UTF-8 bytes are
    // not on that page.
    EXPECT_EQ(mark_words(zstring("CR\xc8ME br\xfbl\xe9" "e"), {"crème", "brûlée"}, TextEncoding::windows1252).str(),
              m("CR\xc8ME") + " " + m("br\xfbl\xe9" "e"));
    EXPECT_EQ(mark_words(zstring("CRÈME"), {"crème"}, TextEncoding::utf8).str(), m("CRÈME"));
    EXPECT_EQ(mark_words(zstring("cr\xe8me"), {"crème"}, TextEncoding::utf8).str(), "cr\xe8me");
}

}  // namespace
