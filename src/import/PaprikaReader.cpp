/*
 * Reads each archive entry as one recipe. An entry that is_gzip recognizes is unpacked within the
 * smaller of the entry and archive limits; the JSON is then parsed and its fields fill a freshly
 * cleared builder. next_recipe charges the unpacked bytes against the archive's budget and counts
 * oversized or damaged entries. Entries that yield no recipe content are skipped.
 */
#include "PaprikaReader.h"

#include "Gunzip.h"
#include "JsonInput.h"

#include <QJsonArray>

namespace {

QString text_of(const QJsonObject& object, const char* key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    // Numbers become text, so a numeric servings of 4 gives "4"; any other value that is not a
    // string gives an empty string.
    return value.isDouble() ? QString::number(value.toDouble()) : value.toString();
}

zstring line_of(const QJsonObject& object, const char* key)
{
    return one_line(text_of(object, key));
}

}  // namespace

void read_paprika_recipe(const QJsonObject& object, RecipeBuilder& builder)
{
    Recipe& recipe = builder.recipe();
    recipe.title = line_of(object, "name");
    set_yield(recipe, line_of(object, "servings"));
    recipe.prep_time = line_of(object, "prep_time");
    recipe.cook_time = line_of(object, "cook_time");
    recipe.total_time = line_of(object, "total_time");
    for (const QJsonValue& category : object.value(QLatin1String("categories")).toArray())
        add_to_list(recipe.categories, one_line(category.toString()));
    recipe.source = source_line(line_of(object, "source"), line_of(object, "source_url"));
    recipe.description = line_block(text_of(object, "description"));
    for (const zstring& line : text_lines(text_of(object, "ingredients")))
        builder.add_ingredient_line(line);
    builder.add_paragraphs(text_of(object, "directions"));
    builder.add_notes("Notes", text_of(object, "notes"));
}

bool PaprikaReader::sniff(const std::vector<QByteArray>& entry_heads)
{
    // Only the first entry head is checked.
    return !entry_heads.empty() && is_gzip(entry_heads.front());
}

bool PaprikaReader::next_recipe(Recipe& recipe)
{
    QByteArray entry, json;
    while (entries_.next()) {
        // An entry that cannot be read is passed over.
        if (!entries_.read(entry))
            continue;
        bool damaged = false;
        if (is_gzip(entry)) {
            const qint64 limit = std::min(entries_.entry_limit(), entries_.device_limit());
            const GunzipResult unpacked = gunzip(entry, limit, json);
            const bool too_large = unpacked == GunzipResult::too_large;
            // Past the archive's bound the reading stops; past the entry's,
            // the entry is passed over.
            if (too_large && limit == entries_.entry_limit())
                entries_.count_too_large();
            // An oversized entry is charged limit + 1 bytes, for example 1001 for a limit of 1000.
            // It is passed over either way, as is any entry whose spend is refused.
            if (!entries_.spend(too_large ? limit + 1 : json.size()) || too_large)
                continue;
            // A damaged stream is still parsed, so whatever JSON came out can still give a recipe.
            damaged = unpacked == GunzipResult::damaged;
        } else {
            json = entry;
        }
        const QJsonDocument document = read_json(json);
        // Damage counts once, whether it came from gunzip, from the JSON, or from both.
        if (damaged || !document.isObject())
            entries_.count_damaged();
        if (!document.isObject())
            continue;
        // Cleared for each entry so nothing of the previous recipe remains.
        builder_.clear();
        read_paprika_recipe(document.object(), builder_);
        // Objects with no recipe content are skipped, and the loop goes on to the next entry.
        if (builder_.has_content()) {
            recipe = builder_.take();
            return true;
        }
    }
    return false;
}

zstring PaprikaReader::problem() const
{
    // Archive problems and the builder's cut problem are reported together.
    return joined_problems(entries_.problem(), builder_.cut_problem());
}
