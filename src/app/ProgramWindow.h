// The main window together with the open book and the options it works
// with, made as the program makes them. The options are written back when
// this is destroyed, after the window.
#pragma once

#include "Common.h"
#include "OpenBook.h"
#include "Umain.h"

struct ProgramWindow {
    ProgramWindow(Prompts& prompts, Shell& shell, PrintDriverRunner& print_runner, const zstring& program_dir)
        : options(program_dir)
        , book(program_dir)
        , window(prompts, shell, print_runner, book, options, program_dir)
    {
    }

    ProgramOptions options;
    OpenBook book;
    TfrmMain window;
};
