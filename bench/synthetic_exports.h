// Deterministic recipe managers' exports for the export benchmark: 50,000
// recipes as a MasterCook XML file (Windows-1252, as MasterCook writes it,
// about 130 MB) and as a Paprika archive (one gzip JSON entry per recipe,
// about 40 MB).
#pragma once

#include <string>

constexpr unsigned synthetic_export_recipe_count = 50000;

// Each writes its file a piece at a time; the same bytes on every machine
// and run. False when it could not be written.
bool write_synthetic_mastercook_xml(const std::string& path, unsigned count);
bool write_synthetic_paprika(const std::string& path, unsigned count);
// Where the benchmarks keep them: beside the synthetic book.
std::string synthetic_mastercook_xml_path(const std::string& book);
std::string synthetic_paprika_path(const std::string& book);
