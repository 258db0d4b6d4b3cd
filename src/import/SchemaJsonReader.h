// Reads schema.org Recipe data kept as JSON files, as several web recipe
// managers keep and export their recipes: one file holding a Recipe object,
// a list of them or a "@graph", or a ZIP archive of such files (other
// entries, such as pictures, are passed over). The recipes are those of the
// recipe web pages (SchemaRecipe), read one at a time, so that a file of
// many recipes costs its document, not its records.
#pragma once

#include "RecipeReader.h"
#include "ZipEntries.h"

#include <QByteArray>
#include <QFile>
#include <QJsonObject>

#include <vector>

class SchemaJsonReader : public RecipeReader {
public:
    bool open(const File& input, zstring& message) override;
    // A file is read at the first call, not when it is opened.
    bool next_recipe(Recipe& recipe) override;
    std::int64_t bytes_read() override;
    std::int64_t total_bytes() const override;
    zstring problem() const override;

    // Whether the start of a file is that of a JSON document that names
    // recipes.
    static bool sniff(const QByteArray& head);
    // Whether the first entries of an archive hold JSON documents.
    static bool sniff_archive(const std::vector<QByteArray>& entry_heads);

private:
    // The recipe objects of the next document; false when none is left.
    bool read_document();
    void take_document(const QByteArray& bytes);

    bool archive_ = false;
    QFile file_;
    bool file_read_ = false;
    std::int64_t size_ = 0;
    ZipEntries entries_;
    zstring damage_;
    std::vector<QJsonObject> recipes_;
    std::size_t next_ = 0;
};
