#include "SchemaPageReader.h"

#include "RecipePage.h"
#include "RecipePageScanner.h"
#include "RecordText.h"
#include "SchemaRecipe.h"

#include <QJsonArray>
#include <QJsonDocument>

bool SchemaPageReader::open(const File& input, zstring& message)
{
    page_read_ = false;
    recipes_.clear();
    next_ = 0;
    return open_source_file(input, in_, size_, message);
}

bool SchemaPageReader::next(NameTaggedRecord& record)
{
    if (!page_read_)
        read_page();
    if (next_ >= recipes_.size())
        return false;
    set_recipe_record(recipes_[next_++], record);
    return true;
}

void SchemaPageReader::read_page()
{
    page_read_ = true;
    if (in_.fail())
        return;
    RecipePageScanner scanner;
    const RecipePageData data = scanner.scan(in_);
    in_.close();
    for (const std::string& script : data.json_ld) {
        // A page saved in Windows-1252 is read as such; the JSON reader
        // takes UTF-8 only.
        const QByteArray json = display_text(zstring(script)).toUtf8();
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(json, &error);
        if (error.error != QJsonParseError::NoError)
            continue;
        const QJsonValue top = document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
        for (const QJsonObject& object : find_recipe_objects(top))
            recipes_.push_back(recipe_from_schema(object));
    }
    if (!recipes_.empty())
        return;
    for (const QJsonObject& object : data.microdata)
        recipes_.push_back(recipe_from_schema(object));
}
