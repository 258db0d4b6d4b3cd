// The window's outside world for benchmarks: a shell and a print driver that
// do nothing, so only the window's own work is measured.
#pragma once

#include "PrintDriverRunner.h"
#include "Shell.h"

class NoShell : public Shell {
public:
    void open_local_file(const zstring&) override {}
    void open_url(const zstring&) override {}
};

class NoPrinter : public PrintDriverRunner {
public:
    Result run(const zstring&, const zstring&) override { return Result(); }
};
