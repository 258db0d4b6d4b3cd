// A deterministic synthetic library for the library search's benchmarks:
// books of recipes whose words differ from book to book (each book its own
// dishes, ingredients and share of a large vocabulary, some in French or
// German, some with structure fields), with the words every cook uses
// ("butter", "garlic") in most recipes of every book.
#pragma once

#include "name_tagged_record.h"
#include "zstring.h"

#include <string>

constexpr unsigned synthetic_library_books = 10;
// Recipes per book: with about 2 KB each, 10 books make about 1 GB.
constexpr unsigned synthetic_library_recipes = 50000;

// Recipe `index` of book `book`: a TITLE, a CONTENT page of about 2 KB and,
// in some books, LANGUAGE, CATEGORIES and INGREDIENTS.
NameTaggedRecord synthetic_library_recipe(unsigned book, unsigned index);
// The file name of book `book` in a library folder: "<title>_<icon>".
std::string synthetic_library_book_name(unsigned book);
// Writes book `book` with `recipes` recipes into the library folder;
// false with a message on failure.
bool write_synthetic_library_book(const std::string& library_dir, unsigned book, unsigned recipes,
                                  zstring& message, unsigned variant = 0);
