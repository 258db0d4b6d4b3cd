// Looks at what printing left on disk.
#pragma once

#include <set>
#include <string>

std::string read_text(const std::string& path);
// The paths of the files now in the private temporary directory.
std::set<std::string> temporary_files();
