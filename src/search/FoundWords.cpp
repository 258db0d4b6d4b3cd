#include "FoundWords.h"

#include "IndexText.h"
#include "IndexedRecipe.h"
#include "RecipeFields.h"
#include "RecordText.h"

#include <QString>

#include <algorithm>

namespace {

// The words of the text: runs of letters, digits and the marks on them.
std::vector<QString> words_of(const QString& text)
{
    std::vector<QString> words;
    qsizetype start = -1;
    for (qsizetype at = 0; at <= text.size(); ++at) {
        const bool in_word = at < text.size() && (text[at].isLetterOrNumber() || text[at].isMark());
        if (in_word && start < 0)
            start = at;
        else if (!in_word && start >= 0) {
            words.push_back(text.mid(start, at - start));
            start = -1;
        }
    }
    return words;
}

}  // namespace

std::vector<zstring> FoundWords(RecordView record, const std::set<std::string>& stems)
{
    std::vector<zstring> found;
    if (stems.empty())
        return found;
    std::string_view value;
    Stemmers stemmers;
    const Xapian::Stem& stemmer =
        stemmers.of(stemmer_language(record.value(recipe_field::language, value) ? value : std::string_view()));
    QString text;
    for (const char* field : {"TITLE", "CONTENT"})
        if (record.value(field, value))
            text += display_text(zstring(std::string(value))) + ' ';
    for (const QString& word : words_of(text)) {
        const std::string spelled = word.toStdString();
        const zstring as_written(spelled);
        if (std::find(found.begin(), found.end(), as_written) != found.end())
            continue;
        if (stems.count(stemmer(folded_text(spelled))))
            found.push_back(as_written);
    }
    // Longest first: a word is marked where it stands, even inside a longer
    // one, and a mark is never split by another.
    std::stable_sort(found.begin(), found.end(),
                     [](const zstring& a, const zstring& b) { return a.length() > b.length(); });
    return found;
}
