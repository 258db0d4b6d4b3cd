// Reads a Paprika export (".paprikarecipes"): a ZIP archive whose every
// entry is one recipe, JSON packed with gzip: "name", "ingredients" (a text
// of lines), "directions" (a text), "servings", "prep_time", "cook_time",
// "total_time", "categories" (a list), "source", "source_url",
// "description" and "notes". Pictures, ratings and nutrition are passed over.
#pragma once

#include "ArchiveRecipeReader.h"
#include "RecipeBuilder.h"

#include <QJsonObject>

#include <vector>

class PaprikaReader : public ArchiveRecipeReader {
public:
    bool next_recipe(Recipe& recipe) override;
    zstring problem() const override;

    // Whether the first entries of an archive hold gzip streams.
    static bool sniff(const std::vector<QByteArray>& entry_heads);

private:
    RecipeBuilder builder_;
};

// The recipe of one Paprika JSON object.
void read_paprika_recipe(const QJsonObject& object, RecipeBuilder& builder);
