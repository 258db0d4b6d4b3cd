// The recipe source a command reads: a recipe page, a MealMaster file, a
// recipe web page, a recipe manager's export, or a folder of pages.
#pragma once

#include "Common.h"
#include "RecipeSourceFactory.h"
#include "commands.h"

#include <memory>

// Takes "--format NAME" out of the arguments; the format stays null (told by
// the content) without one. False, with a line on stderr, for a missing or
// unknown name.
bool take_format(Arguments& args, const RecipeFormat*& format);
// Opens the source; null, with a line on stderr, when it cannot be read.
std::unique_ptr<RecipeSource> open_input(const std::string& path, const RecipeFormat* format);
// Reads every recipe of the source into the book and gives their number.
// What kept some of the input from being read, and the files of a folder that
// held no recipe, are named on stderr. False, with one line on stderr naming
// the input and the formats tried, when there was no recipe at all.
bool read_recipes(const std::string& path, const RecipeFormat* format, RecipeSource& source, BookDatabase& book,
                  unsigned& count);
