/*
 * Turns a recipe record into a Xapian document. stemmer_language settles the record's language
 * code, and Stemmers hands out one stemmer for each code. RecipeIndexer::Document runs each
 * field's folded text through one term generator: the title under its prefix and plain, the
 * content plain, category lines under their prefix and plain, and ingredient texts under their
 * prefix only. The folded buffer, the generator and the stemmers are reused from record to record,
 * so one RecipeIndexer serves one thread.
 */
#include "IndexedRecipe.h"

#include "IndexText.h"
#include "RecipeFields.h"
#include "SearchWords.h"

#include <cctype>

// Takes the leading letters, lowercased, up to the first character that is not a letter: "fr-CA"
// gives "fr". An empty field gives an empty code and so "en".
std::string stemmer_language(std::string_view language_field)
{
    std::string code;
    for (const char c : language_field) {
        if (!std::isalpha(static_cast<unsigned char>(c)))
            break;
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // Two or three letters name a language; "none" and the like do not.
    if (code.size() < 2 || code.size() > 3)
        return "en";
    // Xapian::Stem throws for a code it has no stemmer for; the stemmer is built only for that
    // test and then dropped.
    try {
        Xapian::Stem stemmer(code);
        return code;
    } catch (const Xapian::Error&) {
        return "en";
    }
}

// A stemmer is made on first asking and kept in the map, so later calls return a reference to the
// same one; std::map nodes do not move when others are added, so earlier references stay valid.
const Xapian::Stem& Stemmers::of(const std::string& language)
{
    auto found = made_.find(language);
    if (found == made_.end())
        found = made_.emplace(language, Xapian::Stem(language)).first;
    return found->second;
}

Xapian::TermGenerator index_term_generator()
{
    Xapian::TermGenerator generator;
    generator.set_stemming_strategy(Xapian::TermGenerator::STEM_ALL_Z);
    return generator;
}

namespace {

// Fields are kept apart, so that a phrase never runs from one into another.
constexpr Xapian::termpos field_gap = 100;

const std::string_view category_fields[] = {recipe_field::categories, recipe_field::cuisine, recipe_field::keywords};

// The text of an ingredient line: its third part; a heading is not an
// ingredient.
std::string_view ingredient_text(std::string_view line)
{
    // A line with no tab gives empty text, which Document skips. With one tab the text is
    // everything after it: "2\teggs" gives "eggs".
    const std::size_t amount_end = line.find('\t');
    if (amount_end == std::string_view::npos)
        return {};
    const std::size_t unit_end = line.find('\t', amount_end + 1);
    return line.substr(unit_end == std::string_view::npos ? amount_end + 1 : unit_end + 1);
}

}  // namespace

RecipeIndexer::RecipeIndexer()
    : generator_(index_term_generator())
{
}

void RecipeIndexer::Index(const std::string& folded, const char* prefix, bool also_plain)
{
    // Counts the folded bytes once per call, even for text that is indexed both under a prefix and
    // plain.
    text_bytes_ += folded.size();
    if (prefix) {
        // Positions run on across calls. The gap after each run keeps a phrase from matching the
        // end of one field and the start of the next, so a field indexed both ways takes two
        // separate runs of positions.
        generator_.index_text(folded, 1, prefix);
        generator_.increase_termpos(field_gap);
    }
    if (also_plain) {
        generator_.index_text(folded);
        generator_.increase_termpos(field_gap);
    }
}

Xapian::Document RecipeIndexer::Document(RecordView record, std::string& language)
{
    std::string_view value;
    // A record without a LANGUAGE value is stemmed as English.
    language = stemmer_language(record.value(recipe_field::language, value) ? value : std::string_view());
    Xapian::Document document;
    // The generator writes into this document until the next set_document. The stemmer is set for
    // each record because records may differ in language.
    generator_.set_document(document);
    generator_.set_stemmer(stemmers_.of(language));

    const TextEncoding encoding = ShownEncoding(record);
    std::string_view title;
    record.value("TITLE", title);
    // The title as stored, before folding, is what a hit shows.
    document.set_data(std::string(title));
    folded_.clear();
    append_folded(folded_, title, encoding, false);
    Index(folded_, index_prefix::title, true);

    if (record.value("CONTENT", value)) {
        folded_.clear();
        append_folded(folded_, value, encoding, true);
        Index(folded_, nullptr, true);
    }
    for (const std::string_view field : category_fields)
        for (const std::string_view line : field_lines(record, field)) {
            folded_.clear();
            // Each category line is folded by its own encoding, not by the record's.
            append_folded(folded_, line, shown_encoding(line), false);
            Index(folded_, index_prefix::category, true);
        }
    for (const std::string_view line : field_lines(record, recipe_field::ingredients)) {
        const std::string_view text = ingredient_text(line);
        if (text.empty())
            continue;
        folded_.clear();
        append_folded(folded_, text, shown_encoding(text), false);
        // Ingredient words get no unprefixed terms, so only an ingredient: query can find them.
        Index(folded_, index_prefix::ingredient, false);
    }
    return document;
}
