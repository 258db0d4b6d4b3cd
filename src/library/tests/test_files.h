// Small helpers over real files in a fresh temporary folder.
#pragma once

#include "text_files.h"
#include "zstring.h"

#include <QDir>
#include <QTemporaryDir>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

// Every entry of a folder, sorted, so a test can see what a call left behind.
inline std::vector<std::string> folder_entries(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        names.push_back(it->path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A temporary program folder whose path has no "." in it, as book paths
// must not.
class ProgramFolder {
public:
    ProgramFolder() : dir_(QDir::tempPath() + "/kitchenryLibraryTest-XXXXXX") {}
    bool valid() const { return dir_.isValid() && path().find('.') == std::string::npos; }
    std::string path() const { return dir_.path().toStdString(); }
    zstring zpath() const { return zstring(path()); }
    std::string library() const { return path() + "/_L_"; }

private:
    QTemporaryDir dir_;
};
