/*
 * Lists the plain names of a folder's entries in sorted order; a folder that cannot be opened
 * gives an empty list.
 */
#include "program_folder.h"

#include <algorithm>
#include <filesystem>

std::vector<std::string> folder_entries(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}
