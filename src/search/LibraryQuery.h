// The query language of the library search, read into a Xapian query:
//
//   lemon chicken        every word must be found (in any field)
//   "lemon chicken"      the words in this order, side by side
//   -nuts                no recipe with the word
//   title:lemon          the word in one field: title, category (the
//   ingredient:"olive oil"  categories, cuisine and keywords) or ingredient
//
// Letter case and accents do not count, and each word is found in any of
// its forms, stemmed in every language the library's recipes are in. Small
// words ("and", "the") are left out unless the query holds nothing else or
// they stand in a phrase. The text is only ever read as these words: it
// never becomes a query of any other kind.
#pragma once

#include "zstring.h"

#include <xapian.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

class LibraryQuery {
public:
    // More words than this is refused: no recipe holds them all anyway.
    static constexpr unsigned most_words = 64;

    // Reads the query; languages are the codes the recipes are stemmed in.
    // False, with the message, when it asks for nothing to be found.
    bool Parse(std::string_view text, const std::set<std::string>& languages, zstring& message);

    // The recipes the query finds.
    const Xapian::Query& matching() const { return matching_; }
    // The same recipes, weighted so that the more of the query's words a
    // recipe's title holds the earlier it comes, and among those with as
    // many, by relevance (BM25).
    const Xapian::Query& ranked() const { return ranked_; }
    // The stems the query looks for, to mark their words on a page.
    const std::set<std::string>& stems() const { return stems_; }

private:
    Xapian::Query matching_;
    Xapian::Query ranked_;
    std::set<std::string> stems_;
};
