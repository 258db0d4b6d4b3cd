// The record schema: the fields that keep what a source says about a recipe
// besides its TITLE and CONTENT page. Every field is optional; a record
// without them (every bold-title book) is a page and nothing more. Texts
// hold no tab; lists are one entry a line.
//
//   CATEGORIES, CUISINE, KEYWORDS   one name a line
//   YIELD, SERVINGS                 as the source gives them ("4 servings")
//   PREPTIME, COOKTIME, TOTALTIME   as shown ("1 h 30 min")
//   INGREDIENTS   one line an ingredient, AMOUNT<tab>UNIT<tab>TEXT (amount
//                 and unit may be empty); a line without a tab is the
//                 heading of the group of lines after it
//   DIRECTIONS    one line a paragraph, NUMBER<tab>TEXT for a numbered step
//                 and <tab>TEXT for a plain paragraph; a line without a tab
//                 is the heading of the section after it
//   DESCRIPTION   its lines
//   AUTHOR, SOURCE (a web address or a book), LANGUAGE ("en", "fr-CA")
#pragma once

#include "Recipe.h"
#include "name_tagged_record.h"
#include "record_view.h"

#include <string_view>
#include <vector>

namespace recipe_field {
inline constexpr std::string_view categories = "CATEGORIES";
inline constexpr std::string_view cuisine = "CUISINE";
inline constexpr std::string_view keywords = "KEYWORDS";
inline constexpr std::string_view yield = "YIELD";
inline constexpr std::string_view servings = "SERVINGS";
inline constexpr std::string_view prep_time = "PREPTIME";
inline constexpr std::string_view cook_time = "COOKTIME";
inline constexpr std::string_view total_time = "TOTALTIME";
inline constexpr std::string_view ingredients = "INGREDIENTS";
inline constexpr std::string_view directions = "DIRECTIONS";
inline constexpr std::string_view description = "DESCRIPTION";
inline constexpr std::string_view author = "AUTHOR";
inline constexpr std::string_view source = "SOURCE";
inline constexpr std::string_view language = "LANGUAGE";
}  // namespace recipe_field

// Sets the structure fields of the recipe that are not empty and removes
// the others; TITLE and CONTENT are the caller's. A list given with commas
// ("Soups, Quick") is kept one name a line.
void set_recipe_fields(const Recipe& recipe, NameTaggedRecord& record);
// The same fields appended, in the schema's order, to a record that holds
// none of them yet.
void append_recipe_fields(const Recipe& recipe, NameTaggedRecord& record);

// The structure the record's fields give back; its title is the record's
// TITLE. A record without structure fields gives a recipe with only a title.
Recipe recipe_from_record(RecordView record);
// Whether the record holds any structure field.
bool has_recipe_fields(RecordView record);

// The names of one list field (one a line, without empty ones), in place.
std::vector<std::string_view> field_lines(RecordView record, std::string_view field);
