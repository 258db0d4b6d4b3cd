// The desktop shell's "open" verb: files and web addresses go to their
// default programs. The result is not reported.
#pragma once

#include "zstring.h"

class Shell {
public:
    virtual ~Shell() = default;
    virtual void open_local_file(const zstring& path) = 0;
    virtual void open_url(const zstring& address) = 0;
};
