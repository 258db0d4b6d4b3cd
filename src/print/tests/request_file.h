// Reads a file whole, for checking what was handed to the print driver.
#pragma once

#include <string>

std::string file_bytes(const std::string& path);
