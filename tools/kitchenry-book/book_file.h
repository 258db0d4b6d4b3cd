// Loading and saving the books named on the command line.
#pragma once

#include "safe_file.h"

#include <string>

// Loads a library book (a one-block file loads with the default key). On
// failure prints one line to stderr and returns false; a damaged book loads
// what could be read, with one warning line on stderr.
bool load_book(const std::string& path, UserSafeFile& book);
// Names a file that must not exist yet; prints why and returns false when it
// is not a valid name or already exists.
bool name_new_file(const std::string& path, File& file);
