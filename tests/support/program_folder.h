// A temporary program folder for tests: a fresh folder, removed afterwards,
// whose path holds no ".", as the paths of books must not. While it lives,
// the user's runtime folder, where the program keeps its temporary files
// (the page export, print requests), is a fresh one too, so that tests run
// side by side never share those files.
#pragma once

#include "scoped_environment.h"
#include "zstring.h"

#include <QDir>
#include <QTemporaryDir>

#include <string>
#include <vector>

class TemporaryProgramFolder {
public:
    TemporaryProgramFolder()
        : dir_(QDir::tempPath() + "/kitchenryTest-XXXXXX")
        , runtime_dir_("XDG_RUNTIME_DIR", runtime_.path().toLocal8Bit())
    {
    }
    bool valid() const { return dir_.isValid() && path().find('.') == std::string::npos; }
    std::string path() const { return dir_.path().toStdString(); }
    zstring zpath() const { return zstring(path()); }
    std::string library() const { return path() + "/_L_"; }

private:
    QTemporaryDir dir_;
    QTemporaryDir runtime_;
    ScopedEnvironment runtime_dir_;
};

// Every entry of a folder, sorted, so a test can see what a call left behind.
std::vector<std::string> folder_entries(const std::string& folder);
