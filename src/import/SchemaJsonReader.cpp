/*
 * Reads schema.org recipe objects from one JSON file, or from each JSON entry of a ZIP archive,
 * and gives them one at a time. open resets all state and chooses file or archive by the file's
 * first four bytes, so it must come before any reading. Each document is parsed whole into a queue
 * of recipe objects, and the next document is read only when the queue is spent. A document that
 * fails to parse gives no recipes: a file keeps its error for problem(), and an archive counts it
 * as damaged.
 */
#include "SchemaJsonReader.h"

#include "JsonInput.h"
#include "SchemaRecipe.h"
#include "SourceFile.h"

#include <QJsonArray>
#include <QJsonDocument>

bool SchemaJsonReader::open(const File& input, zstring& message)
{
    recipes_.clear();
    next_ = 0;
    damage_.clear();
    file_read_ = false;
    if (!open_source_file(input, file_, message))
        return false;
    size_ = file_.size();
    archive_ = is_zip(file_.peek(4));
    if (!archive_)
        return true;
    file_.close();
    return entries_.open(input, message);
}

bool SchemaJsonReader::next_recipe(Recipe& recipe)
{
    // A loop rather than a test, so documents that hold no recipe are passed over until one has
    // some or none are left.
    while (next_ >= recipes_.size()) {
        recipes_.clear();
        next_ = 0;
        if (!read_document())
            return false;
    }
    recipe = recipe_from_schema(recipes_[next_]);
    // The object's part of the document is freed once no copy holds it.
    recipes_[next_++] = QJsonObject();
    return true;
}

bool SchemaJsonReader::read_document()
{
    if (!archive_) {
        // A plain file is one document, so a second call ends the source.
        if (file_read_)
            return false;
        file_read_ = true;
        take_document(file_.readAll());
        file_.close();
        return true;
    }
    QByteArray entry;
    while (entries_.next()) {
        // Entries that cannot be read or do not start as JSON are skipped.
        if (entries_.read(entry) && starts_as_json(entry)) {
            take_document(entry);
            return true;
        }
    }
    return false;
}

void SchemaJsonReader::take_document(const QByteArray& bytes)
{
    QString error;
    const QJsonDocument document = read_json(bytes, &error);
    if (document.isNull()) {
        if (archive_)
            entries_.count_damaged();
        else
            damage_ = zstring(QStringLiteral("The JSON was not read: %1.").arg(error).toStdString());
        return;
    }
    const QJsonValue top = document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
    // A file of recipes may list them; each listed one is a recipe of its own.
    RecipeObjects found = find_recipe_objects(top);
    recipes_ = std::move(found.recipes);
    recipes_.insert(recipes_.end(), found.listed.begin(), found.listed.end());
}

std::int64_t SchemaJsonReader::bytes_read()
{
    if (archive_)
        return entries_.bytes_read();
    // Progress jumps from 0 to the whole size, because the file is read in one step.
    return file_read_ ? size_ : 0;
}

std::int64_t SchemaJsonReader::total_bytes() const
{
    return archive_ ? entries_.total_bytes() : size_;
}

zstring SchemaJsonReader::problem() const
{
    return archive_ ? entries_.problem() : damage_;
}

bool SchemaJsonReader::sniff(const QByteArray& head)
{
    // toLower makes "Recipe" and "RECIPE" match too.
    return starts_as_json(head) && head.toLower().contains("recipe");
}

bool SchemaJsonReader::sniff_archive(const std::vector<QByteArray>& entry_heads)
{
    for (const QByteArray& head : entry_heads) {
        if (starts_as_json(head))
            return true;
    }
    return false;
}
