// Whole files as text, for tests that check what is on disk.
#pragma once

#include "zstring.h"

#include <fstream>
#include <iterator>
#include <string>

inline void write_text(const std::string& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

inline std::string read_text(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline std::string read_text(const zstring& path)
{
    return read_text(path.str());
}
