// A deterministic folder of saved recipe web pages for the import
// benchmarks: 200 pages of about 70 KB each, as recipe sites write them: a
// head of style sheets and scripts, navigation, the recipe as JSON-LD and as
// visible markup, comments and a footer.
#pragma once

#include <string>

constexpr unsigned synthetic_web_page_count = 200;

// Writes the pages into the folder, made when missing; the same bytes on
// every machine and run. False when they could not be written.
bool write_synthetic_web_pages(const std::string& folder);
// Where the benchmarks keep the folder: beside the synthetic book.
std::string synthetic_web_pages_path(const std::string& book);
