#include "SchemaRecipe.h"

#include "HtmlText.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <cmath>
#include <initializer_list>

namespace {

// Deeper nesting than this is no recipe data; it is not followed.
constexpr int deepest = 32;
// No recipe lists more ingredients or steps than this; a longer list is cut.
constexpr qsizetype longest_list = 10000;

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
    // "Recipe", "schema:Recipe" and "https://schema.org/Recipe" alike, in
    // any letter case.
    const QString text = type.toString();
    const qsizetype before = text.size() - name.size() - 1;
    return text.endsWith(name, Qt::CaseInsensitive) &&
           (before < 0 || text[before] == QLatin1Char('/') || text[before] == QLatin1Char(':'));
}

bool has_type(const QJsonObject& object, QLatin1String name)
{
    return is_type(object.value(QLatin1String("@type")), name);
}

void find_recipes(const QJsonValue& value, RecipeObjects& found, bool listed, int depth)
{
    if (depth > deepest)
        return;
    if (value.isArray()) {
        for (const QJsonValue& item : value.toArray())
            find_recipes(item, found, listed, depth + 1);
        return;
    }
    if (!value.isObject())
        return;
    const QJsonObject object = value.toObject();
    if (has_type(object, QLatin1String("Recipe"))) {
        (listed ? found.listed : found.recipes).push_back(object);
        return;
    }
    for (const char* key : {"@graph", "mainEntity", "item"})
        find_recipes(object.value(QLatin1String(key)), found, listed, depth + 1);
    if (has_type(object, QLatin1String("ItemList")))
        find_recipes(object.value(QLatin1String("itemListElement")), found, true, depth + 1);
}

// The lines of a value's plain text: a string with its markup read as text,
// a number, or the lines of every item of a list; at most longest_list.
QStringList lines_of(const QJsonValue& value, int depth = 0)
{
    QStringList lines;
    if (value.isString()) {
        const QString text = html_to_plain_text(value.toString());
        for (qsizetype start = 0; start < text.size() && lines.size() < longest_list;) {
            qsizetype end = text.indexOf(QLatin1Char('\n'), start);
            if (end < 0)
                end = text.size();
            lines.append(text.mid(start, end - start));
            start = end + 1;
        }
    } else if (value.isDouble()) {
        lines.append(QString::number(value.toDouble(), 'g', 12));
    } else if (value.isArray() && depth < deepest) {
        for (const QJsonValue& item : value.toArray()) {
            if (lines.size() >= longest_list)
                break;
            lines += lines_of(item, depth + 1);
        }
    }
    return lines;
}

// The value as one line; the items of a list joined by ", ", each once.
QString text_of(const QJsonValue& value)
{
    if (value.isArray()) {
        QStringList items;
        QSet<QString> seen;
        for (const QJsonValue& item : value.toArray()) {
            const QString text = lines_of(item).join(QLatin1Char(' '));
            if (!text.isEmpty() && !seen.contains(text)) {
                seen.insert(text);
                items.append(text);
            }
            if (items.size() >= longest_list)
                break;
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
// `left` counts down the steps a recipe may still take.
void add_steps(const QJsonValue& value, std::vector<zstring>& steps, int depth, qsizetype& left)
{
    if (depth > deepest || left <= 0)
        return;
    if (value.isArray()) {
        for (const QJsonValue& item : value.toArray()) {
            if (left <= 0)
                break;
            add_steps(item, steps, depth + 1, left);
        }
    } else if (is_section(value)) {
        add_steps(value.toObject().value(QLatin1String("itemListElement")), steps, depth + 1, left);
    } else {
        const zstring text = step_text(value);
        if (!text.empty()) {
            steps.push_back(text);
            --left;
        }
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
    qsizetype left = longest_list;
    for (const QJsonValue& item : items) {
        if (left <= 0)
            break;
        if (!is_section(item)) {
            add_steps(item, loose.paragraphs, 1, left);
            continue;
        }
        keep_loose();
        const QJsonObject object = item.toObject();
        Recipe::Section section;
        section.numbered = true;
        section.heading = utf8(text_of(object.value(QLatin1String("name"))));
        add_steps(object.value(QLatin1String("itemListElement")), section.paragraphs, 1, left);
        if (!section.paragraphs.empty() || !section.heading.empty())
            recipe.directions.push_back(std::move(section));
    }
    keep_loose();
}

// An ingredient given as an item of its own, as older microdata does: its
// amount and its name.
QString ingredient_of(const QJsonObject& object)
{
    QStringList parts;
    for (const char* key : {"amount", "name"}) {
        const QString text = text_of(object.value(QLatin1String(key)));
        if (!text.isEmpty())
            parts.append(text);
    }
    return parts.join(QLatin1Char(' '));
}

void add_ingredients(const QJsonValue& value, Recipe& recipe)
{
    Recipe::Group group;
    const QJsonArray items = value.isArray() ? value.toArray() : QJsonArray{value};
    for (const QJsonValue& item : items) {
        const QStringList lines = item.isObject() ? QStringList{ingredient_of(item.toObject())} : lines_of(item);
        for (const QString& line : lines) {
            if (static_cast<qsizetype>(group.lines.size()) >= longest_list)
                break;
            if (!line.isEmpty())
                group.lines.push_back(utf8(line));
        }
    }
    if (!group.lines.empty())
        recipe.ingredients.push_back(std::move(group));
}

// The first of the values that is there: the schema.org name, then the
// older ones.
QJsonValue first_of(const QJsonObject& object, std::initializer_list<const char*> keys)
{
    for (const char* key : keys) {
        const QJsonValue value = object.value(QLatin1String(key));
        if (!value.isUndefined() && !value.isNull())
            return value;
    }
    return QJsonValue();
}

}  // namespace

RecipeObjects find_recipe_objects(const QJsonValue& value)
{
    RecipeObjects found;
    find_recipes(value, found, false, 0);
    return found;
}

Recipe recipe_from_schema(const QJsonObject& object)
{
    const auto field = [&object](std::initializer_list<const char*> keys) { return first_of(object, keys); };
    Recipe recipe;
    recipe.title = utf8(text_of(field({"name"})));
    recipe.yield = utf8(yield_of(field({"recipeYield", "yield"})));
    recipe.prep_time = utf8(duration_text(text_of(field({"prepTime"}))));
    recipe.cook_time = utf8(duration_text(text_of(field({"cookTime"}))));
    recipe.total_time = utf8(duration_text(text_of(field({"totalTime", "duration"}))));
    add_ingredients(field({"recipeIngredient", "ingredients", "ingredient"}), recipe);
    add_instructions(field({"recipeInstructions", "instructions"}), recipe);
    recipe.description = utf8(lines_of(field({"description", "summary"})).join(QLatin1Char('\n')));
    recipe.categories = utf8(text_of(field({"recipeCategory", "recipeType", "category"})));
    recipe.cuisine = utf8(text_of(field({"recipeCuisine"})));
    recipe.keywords = utf8(text_of(field({"keywords"})));
    recipe.language = utf8(text_of(field({"inLanguage"})));
    recipe.author = utf8(names_of(field({"author"})));
    recipe.source = utf8(text_of(field({"url"})));
    return recipe;
}

QString duration_text(const QString& iso)
{
    static const QRegularExpression pattern(
        QStringLiteral("^P(?:([\\d.]+)Y)?(?:([\\d.]+)M)?(?:([\\d.]+)W)?(?:([\\d.]+)D)?"
                       "(?:T(?:([\\d.]+)H)?(?:([\\d.]+)M)?(?:([\\d.]+)S)?)?$"),
        QRegularExpression::CaseInsensitiveOption);
    QString compact = iso;
    compact.remove(QLatin1Char(' '));
    const QRegularExpressionMatch match = pattern.match(compact);
    if (!match.hasMatch())
        return iso;
    // Years and months have no fixed length: only zero ones are read.
    constexpr double unit_seconds[] = {0, 0, 7 * 86400, 86400, 3600, 60, 1};
    double seconds = 0;
    for (int part = 0; part < 7; ++part) {
        bool ok = true;
        const QString number = match.captured(part + 1);
        const double value = number.isEmpty() ? 0 : number.toDouble(&ok);
        if (!ok || (unit_seconds[part] == 0 && value != 0))
            return iso;
        seconds += value * unit_seconds[part];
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
