// The shell through QDesktopServices.
#pragma once

#include "Shell.h"

class DesktopShell : public Shell {
public:
    // True when the desktop accepted the file; open_url reports nothing.
    bool open_local_file(const zstring& path) override;
    void open_url(const zstring& address) override;
};
