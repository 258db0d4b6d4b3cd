// Deterministic synthetic recipe books for benchmarks: the same arguments
// give the same bytes on every machine and run.
#pragma once

#include "safe_file.h"
#include "zstring.h"

// The size the storage figures are measured on: about 100 MB.
constexpr unsigned synthetic_recipe_count = 50000;

// Recipe number index: a TITLE, a CONTENT of about 2 KB of HTML as the
// bold-title page converter writes it (a yield, an ingredient list that can
// be scaled, the method), and categories, a cuisine and keywords from small
// pools. One recipe in ten takes its title from a pool of 2,500, so a book
// of 50,000 holds a few thousand repeated titles.
NameTaggedRecord synthetic_recipe(unsigned index);
// Recipe number index kept with its structure as an import of a recipe web
// page keeps it: ingredients under two headings, numbered steps, a category
// and a cuisine, beside the same CONTENT.
NameTaggedRecord synthetic_structured_recipe(unsigned index);
// A book of recipes 0 .. count - 1 with the default key; when structured,
// every other recipe keeps its structure.
void fill_synthetic_book(SafeFile& book, unsigned count, bool structured = false);
// Writes that book as a library book file; false with a message on failure.
bool write_synthetic_book(const zstring& path, unsigned count, zstring& message, bool structured = false);
