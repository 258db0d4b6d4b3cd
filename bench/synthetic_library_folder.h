// The synthetic library the library search is measured on: ten books of
// 50,000 recipes in "library/_L_" beside the benchmark book, written once.
#pragma once

#include <filesystem>

// The library folder ("_L_"); false with a line on stderr when it could not
// be written.
bool synthetic_library_folder(const std::filesystem::path& beside_book, std::filesystem::path& library);
