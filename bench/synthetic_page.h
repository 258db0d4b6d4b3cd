// A deterministic recipe page for the import benchmarks: 10,000 recipes of
// about 2 KB each in the layout the converter reads (about 20 MB).
#pragma once

#include <string>

constexpr unsigned synthetic_page_recipe_count = 10000;

// Writes the page; the same bytes on every machine and run.
bool write_synthetic_page(const std::string& path);
// Where the benchmarks keep the page: beside the synthetic book.
std::string synthetic_page_path(const std::string& book);
// The file of that name in the synthetic book's folder.
std::string beside_book(const std::string& book, const char* name);
// Converts the page with the converter alone, reading every record; the
// number of records.
unsigned convert_page_alone(const std::string& path);
