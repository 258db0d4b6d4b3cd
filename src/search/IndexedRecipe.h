// How a recipe record is kept in the library index: its words stemmed by
// the recipe's language, each field under a prefix of its own, with
// positions for phrases.
#pragma once

#include "record_view.h"

#include <xapian.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

// The prefixes of the fields a query can name; the words of every field
// are also kept without a prefix.
namespace index_prefix {
inline constexpr const char* title = "S";
inline constexpr const char* category = "K";  // categories, cuisine, keywords
inline constexpr const char* ingredient = "XI";
}  // namespace index_prefix

// The language code of a LANGUAGE value ("fr-CA" gives "fr"): the
// language's own when the index has a stemmer for it, else "en".
std::string stemmer_language(std::string_view language_field);

// Snowball stemmers by language code, made once each. Not for sharing
// between threads: a stemmer keeps state while it works.
class Stemmers {
public:
    // The stemmer of a code that stemmer_language gave.
    const Xapian::Stem& of(const std::string& language);

private:
    std::map<std::string, Xapian::Stem> made_;
};

// A term generator that makes terms as the index keeps them: stemmed
// terms only, each with a "Z" before its prefix, with positions.
Xapian::TermGenerator index_term_generator();

// Indexes records one after the other; one for each thread that indexes.
class RecipeIndexer {
public:
    RecipeIndexer();

    // The document of a record: its words, and its title as its data. The
    // record's language code is handed back.
    Xapian::Document Document(RecordView record, std::string& language);
    // The bytes of recipe text the documents so far were made of.
    std::uint64_t text_bytes() const { return text_bytes_; }

private:
    void Index(const std::string& folded, const char* prefix, bool also_plain);

    Stemmers stemmers_;
    Xapian::TermGenerator generator_;
    std::string folded_;
    std::uint64_t text_bytes_ = 0;
};
