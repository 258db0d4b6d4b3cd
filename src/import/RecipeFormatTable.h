// The readers of recipe managers' exports and of structured recipe files,
// one row each: the name --format gives it, the check that tells it by the
// content of a file, and the reader.
#pragma once

#include "RecipeSource.h"
#include "RecipeSourceFactory.h"

#include <QByteArray>

#include <memory>
#include <optional>
#include <string>
#include <vector>

// What the checks look at: the start of a file and, for a ZIP archive, the
// starts of its first entries (read once, when a check first asks).
class SourceHead {
public:
    SourceHead(const zstring& path, const QByteArray& bytes) : path_(path), bytes_(bytes) {}
    const QByteArray& bytes() const { return bytes_; }
    const std::vector<QByteArray>& entry_heads();

private:
    const zstring& path_;
    const QByteArray& bytes_;
    std::optional<std::vector<QByteArray>> entry_heads_;
};

struct RecipeFormatRow {
    RecipeFormat format;
    const char* name;
    bool (*holds)(SourceHead& head);
    std::unique_ptr<RecipeSource> (*make)();
};

// In the order the checks are made.
const std::vector<RecipeFormatRow>& recipe_format_rows();
// The row of the format or of its name; null when the table has none.
const RecipeFormatRow* recipe_format_row(RecipeFormat format);
const RecipeFormatRow* recipe_format_row(const std::string& name);
// The first row whose check the file passes; null when none does.
const RecipeFormatRow* detect_format_row(const zstring& path, const QByteArray& head);
