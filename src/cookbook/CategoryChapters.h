// A cookbook by category: the listed recipes parted into chapters.
#pragma once

#include "CookbookSource.h"

#include <vector>

class SafeFile;

// The listed positions in the order of a cookbook by category, and its
// chapters. The chapters are the names the listed records' CATEGORIES give,
// in alphabetical order. Every listed record comes once, in listed order,
// under the first category it is in as the category listing tells
// (InCategory: its categories, cuisine or keywords); those in none come last,
// in a chapter without a name. A category that gets no record has no
// chapter. No chapters, and the listed order, when no listed record has a
// category.
std::vector<unsigned> category_order(const SafeFile& book, const std::vector<unsigned>& listed,
                                    std::vector<CookbookChapter>& chapters);
