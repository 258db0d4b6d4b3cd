/*
 * Reads query text into Xapian queries. units_of splits the folded text into words and quoted
 * phrases, each possibly negated by a minus or limited by a field name. Parse drops small words
 * and turns each unit into terms in every stemming language through QueryTerms. It then joins
 * them: all wanted units with AND, unwanted ones cut out with AND_NOT, and a fixed weight added
 * for each unit found in a title. The stems of the wanted units are collected for marking words on
 * a page.
 */
#include "LibraryQuery.h"

#include "IndexText.h"
#include "IndexedRecipe.h"

#include <algorithm>
#include <map>
#include <utility>

namespace {

// A title hit weighs more than all the relevance any recipe can have: BM25
// gives one word at most (k1 + 1) (k3 + 1) log(2N + 1), under 90 for any
// library that fits on a disk, and a query has at most most_words words.
constexpr double title_hit_weight = 1e6;

const char* const small_words[] = {"a", "an", "and", "as", "at", "by", "for", "from", "in", "into", "of",
                                   "on", "or", "the", "to", "with"};

// A field name counts only at the start of a unit, after any minus and before any quote: -title:"x
// y" works, and lemontitle: stays one word.
const struct {
    std::string_view name;
    const char* prefix;
} fields[] = {
    {"title:", index_prefix::title},
    {"category:", index_prefix::category},
    {"ingredient:", index_prefix::ingredient},
};

// One word or phrase of the query.
struct Unit {
    std::string text;
    const char* prefix = nullptr;
    bool excluded = false;
    bool quoted = false;
};

bool is_space(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Curly quotes are replaced first. Each search resumes at the one-byte quote just written where
// the multi-byte sign stood.
std::vector<Unit> units_of(std::string text)
{
    // Typographic quotes count as quotes.
    for (const char* curly : {"\u201c", "\u201d", "\u201e"})
        for (std::size_t at = text.find(curly); at != std::string::npos; at = text.find(curly, at))
            text.replace(at, std::string_view(curly).size(), "\"");
    std::vector<Unit> units;
    std::size_t at = 0;
    while (at < text.size()) {
        if (is_space(text[at])) {
            ++at;
            continue;
        }
        Unit unit;
        // A minus counts only at the start of a unit. A lone "-" gives an excluded unit with empty
        // text, which yields no terms and is dropped in Parse.
        if (text[at] == '-') {
            unit.excluded = true;
            ++at;
        }
        for (const auto& field : fields)
            if (std::string_view(text).substr(at, field.name.size()) == field.name) {
                unit.prefix = field.prefix;
                at += field.name.size();
                break;
            }
        std::size_t end = at;
        if (at < text.size() && text[at] == '"') {
            unit.quoted = true;
            // An unclosed quote runs to the end of the text: end becomes text.size(), and at goes
            // one past it, ending the loop.
            end = std::min(text.find('"', at + 1), text.size());
            unit.text = text.substr(at + 1, end - at - 1);
            at = end + 1;
        } else {
            while (end < text.size() && !is_space(text[end]))
                ++end;
            unit.text = text.substr(at, end - at);
            at = end;
        }
        units.push_back(std::move(unit));
    }
    return units;
}

bool is_small_word(const Unit& unit)
{
    // A small word in quotes, after a minus or under a field name is kept, so "-the" still
    // excludes.
    return !unit.quoted && !unit.excluded && !unit.prefix
           && std::find(std::begin(small_words), std::end(small_words), unit.text) != std::end(small_words);
}

// Makes the terms of query text as the index makes those of recipes.
class QueryTerms {
public:
    explicit QueryTerms(const std::set<std::string>& languages)
        : generator_(index_term_generator())
    {
        for (const std::string& language : languages)
            stemmers_.emplace_back(Xapian::Stem(language));
    }

    // The terms of the text in each language, in the order of its words;
    // the same sequence once.
    std::vector<std::vector<std::string>> Of(const std::string& text, const char* prefix)
    {
        std::vector<std::vector<std::string>> sequences;
        for (const Xapian::Stem& stemmer : stemmers_) {
            Xapian::Document scratch;
            generator_.set_document(scratch);
            generator_.set_stemmer(stemmer);
            // The generator is the one indexing uses, so the query's terms take the same form and
            // prefix as the index's.
            generator_.index_text(text, 1, prefix ? prefix : "");
            // Terms are read back by position because the document lists them in term order; a
            // word met twice has an entry at each of its positions.
            std::map<Xapian::termpos, std::string> by_position;
            for (auto term = scratch.termlist_begin(); term != scratch.termlist_end(); ++term)
                for (auto position = term.positionlist_begin(); position != term.positionlist_end(); ++position)
                    by_position[*position] = *term;
            std::vector<std::string> sequence;
            for (auto& entry : by_position)
                sequence.push_back(std::move(entry.second));
            // Languages that stem the text alike give a single sequence, and text with no
            // indexable word gives none.
            if (!sequence.empty() && std::find(sequences.begin(), sequences.end(), sequence) == sequences.end())
                sequences.push_back(std::move(sequence));
        }
        return sequences;
    }

private:
    Xapian::TermGenerator generator_;
    std::vector<Xapian::Stem> stemmers_;
};

// A word, or the words of a phrase side by side, in any of its languages.
Xapian::Query unit_query(const std::vector<std::vector<std::string>>& sequences)
{
    // Each language's sequence has one term for each word of the same text, so the first sequence
    // tells a word from a phrase.
    if (sequences.front().size() == 1) {
        std::vector<std::string> terms;
        for (const auto& sequence : sequences)
            terms.push_back(sequence.front());
        // One word in several languages becomes OP_SYNONYM, which weighs the forms as one term
        // instead of adding their weights.
        return terms.size() == 1 ? Xapian::Query(terms.front())
                                 : Xapian::Query(Xapian::Query::OP_SYNONYM, terms.begin(), terms.end());
    }
    std::vector<Xapian::Query> phrases;
    for (const auto& sequence : sequences)
        phrases.emplace_back(Xapian::Query::OP_PHRASE, sequence.begin(), sequence.end(),
                             static_cast<Xapian::termcount>(sequence.size()));
    return phrases.size() == 1 ? phrases.front() : Xapian::Query(Xapian::Query::OP_OR, phrases.begin(), phrases.end());
}

// The recipes whose title holds the unit, weighing title_hit_weight each.
Xapian::Query title_hit(const Xapian::Query& in_title)
{
    // The posting source gives every document the fixed weight; filtered by in_title, only title
    // hits get it. release hands the source's ownership to the query.
    Xapian::Query weight((new Xapian::FixedWeightPostingSource(title_hit_weight))->release());
    return Xapian::Query(Xapian::Query::OP_FILTER, weight, in_title);
}

}  // namespace

bool LibraryQuery::Parse(std::string_view text, const std::set<std::string>& languages, zstring& message)
{
    std::vector<Unit> units = units_of(folded_text(text));
    // Small words are dropped only when a unit that is neither small nor excluded remains, so "the
    // and" is searched as it stands.
    if (std::any_of(units.begin(), units.end(), [](const Unit& unit) { return !unit.excluded && !is_small_word(unit); }))
        units.erase(std::remove_if(units.begin(), units.end(), is_small_word), units.end());
    // Counted after small words go, so they do not count towards most_words; a phrase counts as
    // one unit.
    if (units.size() > most_words) {
        message = zstring("A query may hold at most " + std::to_string(most_words) + " words.");
        return false;
    }
    std::set<std::string> stemmed_in = languages;
    // English is always added, as stemmer_language falls back to it, so there is a stemmer even
    // when no languages are given.
    stemmed_in.insert("en");
    QueryTerms terms(stemmed_in);
    std::vector<Xapian::Query> wanted, unwanted, title_hits;
    stems_.clear();
    for (const Unit& unit : units) {
        const auto sequences = terms.Of(unit.text, unit.prefix);
        if (sequences.empty())
            continue;
        const Xapian::Query query = unit_query(sequences);
        if (unit.excluded) {
            unwanted.push_back(query);
            continue;
        }
        wanted.push_back(query);
        // Units under category: or ingredient: get no title bonus. A plain unit is stemmed again
        // under the title prefix to look for it in titles.
        if (!unit.prefix || unit.prefix == index_prefix::title)
            title_hits.push_back(title_hit(unit.prefix ? query : unit_query(terms.Of(unit.text, index_prefix::title))));
        for (const auto& sequence : terms.Of(unit.text, nullptr))
            for (const std::string& term : sequence)
                stems_.insert(term.substr(1));
    }
    if (wanted.empty()) {
        message = zstring(unwanted.empty() ? "Type a word to look for."
                                           : "Type a word to look for: a word with a minus only leaves recipes out.");
        return false;
    }
    matching_ = Xapian::Query(Xapian::Query::OP_AND, wanted.begin(), wanted.end());
    if (!unwanted.empty())
        matching_ = Xapian::Query(Xapian::Query::OP_AND_NOT, matching_,
                                  Xapian::Query(Xapian::Query::OP_OR, unwanted.begin(), unwanted.end()));
    // AND_MAYBE keeps only matching_'s recipes and adds the title weights: two title hits weigh
    // 2e6, above any recipe with one.
    ranked_ = Xapian::Query(Xapian::Query::OP_AND_MAYBE, matching_,
                            Xapian::Query(Xapian::Query::OP_OR, title_hits.begin(), title_hits.end()));
    return true;
}
