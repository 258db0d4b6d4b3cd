// A temporary program folder for tests: a fresh folder, removed afterwards,
// whose path holds no ".", as the paths of books must not.
#pragma once

#include "zstring.h"

#include <QDir>
#include <QTemporaryDir>

#include <string>
#include <vector>

class TemporaryProgramFolder {
public:
    TemporaryProgramFolder() : dir_(QDir::tempPath() + "/kitchenryTest-XXXXXX") {}
    bool valid() const { return dir_.isValid() && path().find('.') == std::string::npos; }
    std::string path() const { return dir_.path().toStdString(); }
    zstring zpath() const { return zstring(path()); }
    std::string library() const { return path() + "/_L_"; }

private:
    QTemporaryDir dir_;
};

// Every entry of a folder, sorted, so a test can see what a call left behind.
std::vector<std::string> folder_entries(const std::string& folder);
