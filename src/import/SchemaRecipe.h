// Recipes described with schema.org Recipe data, as JSON-LD gives them (and
// as the microdata of a page is put into the same shape).
#pragma once

#include "Recipe.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <vector>

// Every object whose "@type" is Recipe, or a list holding it: the value
// itself, the items of arrays, and what "@graph" and "mainEntity" hold.
std::vector<QJsonObject> find_recipe_objects(const QJsonValue& value);

// The recipe of one object: name, description, recipeYield, prepTime,
// cookTime, totalTime, recipeCategory, recipeCuisine, recipeIngredient,
// recipeInstructions, author and url. Markup inside the values is read as
// text; every text comes out as UTF-8.
Recipe recipe_from_schema(const QJsonObject& object);

// An ISO 8601 duration as people read it: "PT1H30M" gives "1 h 30 min",
// "PT90M" too. A zero duration gives an empty text; a text that is no such
// duration is kept as it is.
QString duration_text(const QString& iso);
