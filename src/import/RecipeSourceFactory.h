// Picks the reader of a recipe source by its content, not by its name. Every
// format is one row of a table: its name, a check of a file's content, and
// the reader; a new reader is registered with one row.
#pragma once

#include "RecipeSource.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>
#include <string>
#include <vector>

// What a content check looks at: the start of a file and, for a ZIP archive,
// the starts of its first entries (read once, when a check first asks).
// Several checks ask the same of a file; it is worked out once.
class SourceProbe {
public:
    explicit SourceProbe(const zstring& path);

    // The first 64 KB, fewer for a shorter file; empty when unreadable.
    const QByteArray& head() const { return head_; }
    // Whether the file, after a byte order mark and white space, begins with
    // "<".
    bool begins_as_markup() const;
    bool is_archive() const;
    const std::vector<QByteArray>& entry_heads() const;
    // The name of the head's first element as an XML document (found once,
    // when a check first asks; empty when none).
    const QString& xml_root_name() const;

private:
    zstring path_;
    QByteArray head_;
    mutable std::optional<std::vector<QByteArray>> entry_heads_;
    mutable std::optional<QString> xml_root_name_;
};

struct RecipeFormat {
    const char* name;         // as "--format" takes it: "mealmaster"
    const char* description;  // as messages name it: "MealMaster"
    // Whether a file may be of this format, by its content. A file is read in
    // the first format whose check holds and whose reader finds a recipe.
    bool (*check)(const SourceProbe& probe);
    std::unique_ptr<RecipeSource> (*make)();
};

// Every format, in the order they are tried; the last one takes any file.
const std::vector<RecipeFormat>& recipe_formats();
// The format of that name, or null.
const RecipeFormat* recipe_format_named(const std::string& name);
// The names of every format: "mealmaster, schema or html".
std::string recipe_format_names();

// The formats whose check holds for an existing file, in the order they are
// tried.
std::vector<const RecipeFormat*> detect_recipe_formats(const zstring& path);

// The source open on the input, or null with the message set ("File Not
// Found." or "Unable to open file for reading."). With a format, the input is
// read in that format; without one (null), in the first detected format
// whose reader finds a recipe. A folder is read file by file, each file so.
std::unique_ptr<RecipeSource> open_recipe_source(const File& input, const RecipeFormat* format, zstring& message);

// What to tell when a source gave no recipe: "No recipe found in INPUT
// (formats tried: ...)", naming the formats the input's content allowed.
zstring no_recipe_message(const zstring& input, const RecipeFormat* format);
