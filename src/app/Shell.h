// The desktop shell's "open" verb: files and web addresses go to their
// default programs.
#pragma once

#include "zstring.h"

class Shell {
public:
    virtual ~Shell() = default;
    // False when no program could be started for the file.
    virtual bool open_local_file(const zstring& path) = 0;
    virtual void open_url(const zstring& address) = 0;
};
