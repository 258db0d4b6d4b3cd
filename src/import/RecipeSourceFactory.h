// Picks the reader of a recipe source by its content, not by its name.
#pragma once

#include "RecipeSource.h"

#include <memory>
#include <string>

enum class RecipeFormat {
    Detect,      // by the content
    Html,        // a page whose recipes begin with bold titles
    MealMaster,  // a MealMaster file
    Schema,      // a recipe web page with schema.org data, or a folder of them
    // Recipe managers' exports and structured recipe files (RecipeFormatTable)
    MasterCookText,  // a MasterCook text export (".mxp")
    MasterCookXml,   // a MasterCook XML export (".mx2")
    Gourmet,         // a Gourmet XML export (".grmt")
    Krecipes,        // a Krecipes export (".kreml")
    MyCookbook,      // a My Cookbook archive (".mcb")
    Paprika,         // a Paprika export (".paprikarecipes")
    SchemaJson,      // schema.org Recipe JSON, a file or a ZIP archive of them
};

// "html", "mealmaster", "schema", or a name of RecipeFormatTable's;
// false for any other name.
bool recipe_format_from_name(const std::string& name, RecipeFormat& format);
// Every name recipe_format_from_name takes, for messages: "html,
// mealmaster, ... or mastercook".
std::string recipe_format_names();

// The format of an existing file by its content: a format of
// RecipeFormatTable when its check passes; else MealMaster when a
// MealMaster header line stands near its start and it does not begin as
// markup; a recipe web page when it holds schema.org Recipe data (JSON-LD or
// microdata); otherwise a page with bold titles, or MealMaster when nothing
// near its start is markup.
RecipeFormat detect_recipe_format(const zstring& path);

// The source open on the input, or null with the message set: "File Not
// Found.", "Unable to open file for reading.", or, for a folder read as
// anything but recipe web pages, "A folder can only be read as recipe web
// pages.". A folder is always a folder of recipe web pages.
std::unique_ptr<RecipeSource> open_recipe_source(const File& input, RecipeFormat format, zstring& message);
