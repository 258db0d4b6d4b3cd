// Runs the print driver program and reports how it went, so that printing can
// be tested without a printer.
#pragma once

#include "zstring.h"

class PrintDriverRunner {
public:
    enum class Outcome {
        finished,        // ran to its end; see exit_code
        missing,         // no such program
        not_executable,  // there, but not a program that can be run
        no_resources,    // the system could not start another process
        failed,          // any other start failure, a crash or a time-out
    };
    struct Result {
        Outcome outcome = Outcome::failed;
        int exit_code = -1;
    };

    virtual ~PrintDriverRunner() = default;
    // Runs the program directly (no command interpreter) with one argument
    // and waits until it ends.
    virtual Result run(const zstring& program, const zstring& argument) = 0;
};
