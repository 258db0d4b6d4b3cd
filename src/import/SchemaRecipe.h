// Recipes described with schema.org Recipe data, as JSON-LD gives them (and
// as the microdata of a page is put into the same shape).
#pragma once

#include "Recipe.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <vector>

struct RecipeObjects {
    // Every object whose "@type" is Recipe (in any letter case), or a list
    // holding it: the value itself, the items of arrays, and what "@graph"
    // and "mainEntity" hold.
    std::vector<QJsonObject> recipes;
    // Recipes that are items of an ItemList ("itemListElement", each the
    // "item" of a ListItem or the recipe itself): on a page of several they
    // are links to recipes, not recipes.
    std::vector<QJsonObject> listed;
};
RecipeObjects find_recipe_objects(const QJsonValue& value);

// The recipe of one object: name, description, recipeYield, prepTime,
// cookTime, totalTime, recipeCategory, recipeCuisine, keywords, inLanguage,
// recipeIngredient, recipeInstructions, author and url, or the older names
// (ingredients, ingredient with amount and name, instructions, yield,
// summary, recipeType). Markup inside the values is read as text; every text
// comes out as UTF-8. No recipe keeps more than 10,000 ingredients or steps.
Recipe recipe_from_schema(const QJsonObject& object);

// An ISO 8601 duration as people read it: "PT1H30M" gives "1 h 30 min",
// "PT90M", "PT90 M" and "P0Y0M0DT1H30M0S" too. A zero duration gives an
// empty text; a text that is no such duration is kept as it is.
QString duration_text(const QString& iso);
