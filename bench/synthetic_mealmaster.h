// A deterministic MealMaster file for the MealMaster benchmark: 50,000
// recipes of about 2 KB each (about 100 MB) in Windows-1252 with Windows
// line ends, in the shapes real files mix: one and two ingredient columns,
// groups, continuation lines and mail headers between recipes.
#pragma once

#include <string>

constexpr unsigned synthetic_mealmaster_recipe_count = 50000;

// Writes the file a piece at a time, never holding it whole; the same bytes
// on every machine and run. False when it could not be written.
bool write_synthetic_mealmaster(const std::string& path, unsigned count);
// Where the benchmarks keep the file: beside the synthetic book.
std::string synthetic_mealmaster_path(const std::string& book);
