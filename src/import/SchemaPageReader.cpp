#include "SchemaPageReader.h"

#include "JsonLdScripts.h"
#include "RecipePage.h"
#include "RecipePageScanner.h"
#include "RecordText.h"
#include "SchemaRecipe.h"
#include "memory_stream.h"
#include "text_encoding.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <memory>

namespace {

// The JSON of a script: UTF-8 as it stands, a page saved in Windows-1252
// read as such (the JSON reader takes UTF-8 only).
QByteArray json_bytes(std::string_view script)
{
    if (is_valid_utf8(script))
        return QByteArray(script.data(), static_cast<qsizetype>(script.size()));
    return display_text(zstring(std::string(script))).toUtf8();
}

// The recipe objects of one script. A script whose quotes are written as
// "&quot;" is read with its entities decoded.
RecipeObjects script_recipes(std::string_view script)
{
    QByteArray json = json_bytes(script);
    QJsonParseError error;
    QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError && json.contains("&quot;"))
        document = QJsonDocument::fromJson(json.replace("&quot;", "\""), &error);
    if (error.error != QJsonParseError::NoError)
        return {};
    return find_recipe_objects(document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object()));
}

std::string identity(const Recipe& recipe)
{
    std::string key = recipe.title.str();
    for (const Recipe::Group& group : recipe.ingredients)
        for (const Ingredient& line : group.lines)
            key += '\n' + line.line().str();
    return key;
}

}  // namespace

bool SchemaPageReader::open(const File& input, zstring& message)
{
    page_read_ = false;
    objects_.clear();
    next_ = 0;
    given_.clear();
    return open_source_file(input, in_, size_, message);
}

bool SchemaPageReader::next(NameTaggedRecord& record)
{
    Recipe recipe;
    if (!next_recipe(recipe))
        return false;
    set_recipe_record(recipe, record);
    return true;
}

bool SchemaPageReader::next_recipe(Recipe& recipe)
{
    if (!page_read_)
        read_page();
    while (next_ < objects_.size()) {
        recipe = recipe_from_schema(objects_[next_]);
        // Let go once read: the page's data need not stay whole.
        objects_[next_++] = QJsonObject();
        const bool empty = recipe.title.empty() && recipe.ingredients.empty() && recipe.directions.empty();
        if (!empty && given_.insert(identity(recipe)).second)
            return true;
    }
    return false;
}

void SchemaPageReader::read_page()
{
    page_read_ = true;
    // Not filled first: the read fills it.
    const std::unique_ptr<char[]> bytes(new char[static_cast<std::size_t>(size_)]);
    std::streamsize got = 0;
    if (!in_.fail()) {
        in_.read(bytes.get(), size_);
        got = in_.gcount();
    }
    const std::string_view page(bytes.get(), static_cast<std::size_t>(got));
    in_.close();
    std::vector<QJsonObject> listed;
    for (const std::string_view script : json_ld_scripts(page)) {
        RecipeObjects found = script_recipes(script);
        objects_.insert(objects_.end(), found.recipes.begin(), found.recipes.end());
        listed.insert(listed.end(), found.listed.begin(), found.listed.end());
    }
    if (objects_.empty() && !listed.empty()) {
        // A list of several recipes links to them; one is the page's recipe.
        std::set<std::string> distinct;
        for (const QJsonObject& object : listed)
            if (distinct.insert(identity(recipe_from_schema(object))).second && distinct.size() > 1)
                break;
        if (distinct.size() == 1)
            objects_ = std::move(listed);
    }
    // Markup is scanned only when the page may hold such recipes.
    if (objects_.empty() && (holds_word(page, "itemscope") || holds_word(page, "hrecipe"))) {
        MemoryInputStream stream(page.data(), page.size());
        objects_ = RecipePageScanner().scan(stream);
    }
}
