// The recipe source a command reads: a recipe page, a MealMaster file, a
// recipe web page, a recipe manager's export, or a folder of pages.
#pragma once

#include "RecipeSourceFactory.h"
#include "commands.h"

#include <memory>

// Takes "--format NAME" out of the arguments. False, with a line on stderr,
// for a missing or unknown name.
bool take_format(Arguments& args, RecipeFormat& format);
// Opens the source; null, with a line on stderr, when it cannot be read.
std::unique_ptr<RecipeSource> open_input(const std::string& path, RecipeFormat format);
// After reading: one warning line on stderr with what kept some of the
// input from being read, when anything did.
void warn_of_problem(const std::string& path, const RecipeSource& source);
