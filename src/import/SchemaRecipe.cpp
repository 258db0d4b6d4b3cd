#include "SchemaRecipe.h"

#include "HtmlText.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QStringList>

#include <cmath>

namespace {

// Deeper nesting than this is no recipe data; it is not followed.
constexpr int deepest = 32;

zstring utf8(const QString& text)
{
    return zstring(text.toStdString());
}

bool is_type(const QJsonValue& type, QLatin1String name)
{
    if (type.isArray()) {
        for (const QJsonValue& item : type.toArray())
            if (is_type(item, name))
                return true;
        return false;
    }
    // "Recipe", "schema:Recipe" and "https://schema.org/Recipe" alike.
    const QString text = type.toString();
    return text == name || text.endsWith(QLatin1Char('/') + name) || text.endsWith(QLatin1Char(':') + name);
}

bool has_type(const QJsonObject& object, QLatin1String name)
{
    return is_type(object.value(QLatin1String("@type")), name);
}

void find_recipes(const QJsonValue& value, std::vector<QJsonObject>& found, int depth)
{
    if (depth > deepest)
        return;
    if (value.isArray()) {
        for (const QJsonValue& item : value.toArray())
            find_recipes(item, found, depth + 1);
        return;
    }
    if (!value.isObject())
        return;
    const QJsonObject object = value.toObject();
    if (has_type(object, QLatin1String("Recipe"))) {
        found.push_back(object);
        return;
    }
    for (const char* key : {"@graph", "mainEntity"})
        find_recipes(object.value(QLatin1String(key)), found, depth + 1);
}

// The lines of a value's plain text: a string with its markup read as text,
// a number, or the lines of every item of a list.
QStringList lines_of(const QJsonValue& value, int depth = 0)
{
    if (value.isString()) {
        const QString text = html_to_plain_text(value.toString());
        return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
    }
    if (value.isDouble())
        return {QString::number(value.toDouble(), 'g', 12)};
    QStringList lines;
    if (value.isArray() && depth < deepest)
        for (const QJsonValue& item : value.toArray())
            lines += lines_of(item, depth + 1);
    return lines;
}

// The value as one line; the items of a list joined by ", ".
QString text_of(const QJsonValue& value)
{
    if (value.isArray()) {
        QStringList items;
        for (const QJsonValue& item : value.toArray()) {
            const QString text = lines_of(item).join(QLatin1Char(' '));
            if (!text.isEmpty())
                items.append(text);
        }
        return items.join(QLatin1String(", "));
    }
    return lines_of(value).join(QLatin1Char(' '));
}

// A list often gives the yield twice ("4", "4 servings"): the fullest one.
QString yield_of(const QJsonValue& value)
{
    QString best;
    const QJsonArray items = value.isArray() ? value.toArray() : QJsonArray{value};
    for (const QJsonValue& item : items) {
        const QString text = text_of(item);
        if (text.size() > best.size())
            best = text;
    }
    return best;
}

// A person or an organisation by name, or a plain name; several joined.
QString names_of(const QJsonValue& value)
{
    QStringList names;
    const QJsonArray items = value.isArray() ? value.toArray() : QJsonArray{value};
    for (const QJsonValue& item : items) {
        const QString name = text_of(item.isObject() ? item.toObject().value(QLatin1String("name")) : item);
        if (!name.isEmpty())
            names.append(name);
    }
    return names.join(QLatin1String(", "));
}

// The text of one step: its lines kept as line breaks.
zstring step_text(const QJsonValue& step)
{
    if (!step.isObject())
        return utf8(lines_of(step).join(QLatin1Char('\n')));
    const QJsonObject object = step.toObject();
    for (const char* key : {"text", "name", "description"}) {
        const QStringList lines = lines_of(object.value(QLatin1String(key)));
        if (!lines.isEmpty())
            return utf8(lines.join(QLatin1Char('\n')));
    }
    return zstring();
}

bool is_section(const QJsonValue& value)
{
    const QJsonObject object = value.toObject();
    return value.isObject() &&
           (has_type(object, QLatin1String("HowToSection")) || object.contains(QLatin1String("itemListElement")));
}

// The steps of a section; steps of sections inside it are taken in order.
void add_steps(const QJsonValue& value, std::vector<zstring>& steps, int depth)
{
    if (depth > deepest)
        return;
    if (value.isArray()) {
        for (const QJsonValue& item : value.toArray())
            add_steps(item, steps, depth + 1);
    } else if (is_section(value)) {
        add_steps(value.toObject().value(QLatin1String("itemListElement")), steps, depth + 1);
    } else {
        const zstring text = step_text(value);
        if (!text.empty())
            steps.push_back(text);
    }
}

// A text gives one paragraph per line; a list gives numbered steps, and each
// HowToSection in it a heading of its own.
void add_instructions(const QJsonValue& value, Recipe& recipe)
{
    if (value.isString()) {
        Recipe::Section section;
        for (const QString& line : lines_of(value))
            section.paragraphs.push_back(utf8(line));
        if (!section.paragraphs.empty())
            recipe.directions.push_back(std::move(section));
        return;
    }
    const QJsonArray items = value.isArray() ? value.toArray() : QJsonArray{value};
    Recipe::Section loose;
    loose.numbered = true;
    const auto keep_loose = [&] {
        if (!loose.paragraphs.empty())
            recipe.directions.push_back(loose);
        loose.paragraphs.clear();
    };
    for (const QJsonValue& item : items) {
        if (!is_section(item)) {
            add_steps(item, loose.paragraphs, 1);
            continue;
        }
        keep_loose();
        const QJsonObject object = item.toObject();
        Recipe::Section section;
        section.numbered = true;
        section.heading = utf8(text_of(object.value(QLatin1String("name"))));
        add_steps(object.value(QLatin1String("itemListElement")), section.paragraphs, 1);
        if (!section.paragraphs.empty() || !section.heading.empty())
            recipe.directions.push_back(std::move(section));
    }
    keep_loose();
}

void add_ingredients(const QJsonValue& value, Recipe& recipe)
{
    Recipe::Group group;
    for (const QString& line : lines_of(value))
        group.lines.push_back(utf8(line));
    if (!group.lines.empty())
        recipe.ingredients.push_back(std::move(group));
}

}  // namespace

std::vector<QJsonObject> find_recipe_objects(const QJsonValue& value)
{
    std::vector<QJsonObject> found;
    find_recipes(value, found, 0);
    return found;
}

Recipe recipe_from_schema(const QJsonObject& object)
{
    const auto field = [&object](const char* key) { return object.value(QLatin1String(key)); };
    Recipe recipe;
    recipe.title = utf8(text_of(field("name")));
    recipe.yield = utf8(yield_of(field("recipeYield")));
    recipe.prep_time = utf8(duration_text(text_of(field("prepTime"))));
    recipe.cook_time = utf8(duration_text(text_of(field("cookTime"))));
    recipe.total_time = utf8(duration_text(text_of(field("totalTime"))));
    // Older pages name the list "ingredients".
    add_ingredients(object.contains(QLatin1String("recipeIngredient")) ? field("recipeIngredient")
                                                                       : field("ingredients"),
                    recipe);
    add_instructions(field("recipeInstructions"), recipe);
    recipe.description = utf8(lines_of(field("description")).join(QLatin1Char('\n')));
    recipe.categories = utf8(text_of(field("recipeCategory")));
    recipe.cuisine = utf8(text_of(field("recipeCuisine")));
    recipe.author = utf8(names_of(field("author")));
    recipe.source = utf8(text_of(field("url")));
    return recipe;
}

QString duration_text(const QString& iso)
{
    static const QRegularExpression pattern(
        QStringLiteral("^P(?:([\\d.]+)W)?(?:([\\d.]+)D)?(?:T(?:([\\d.]+)H)?(?:([\\d.]+)M)?(?:([\\d.]+)S)?)?$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = pattern.match(iso.trimmed());
    if (!match.hasMatch())
        return iso;
    constexpr double unit_seconds[] = {7 * 86400, 86400, 3600, 60, 1};
    double seconds = 0;
    for (int part = 0; part < 5; ++part) {
        bool ok = true;
        const QString number = match.captured(part + 1);
        if (!number.isEmpty())
            seconds += number.toDouble(&ok) * unit_seconds[part];
        if (!ok)
            return iso;
    }
    // Past a thousand years it is no cooking time.
    if (!(seconds < 1e11))
        return iso;
    auto left = static_cast<long long>(std::llround(seconds));
    const std::pair<long long, const char*> units[] = {{86400, "d"}, {3600, "h"}, {60, "min"}, {1, "s"}};
    QStringList parts;
    for (const auto& [size, name] : units) {
        if (left >= size) {
            parts.append(QString::number(left / size) + QLatin1Char(' ') + QLatin1String(name));
            left %= size;
        }
    }
    return parts.join(QLatin1Char(' '));
}
