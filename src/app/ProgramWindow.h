// The main window together with the library, the open book and the options
// it works with, made as the program makes them: one of each, handed to
// whatever needs them. The options are written back when this is
// destroyed, after the window.
#pragma once

#include "Common.h"
#include "OpenBook.h"
#include "Umain.h"

struct ProgramWindow {
    ProgramWindow(Prompts& prompts, Shell& shell, PrintDriverRunner& print_runner, const zstring& program_dir)
        : options(program_dir)
        , library(program_dir)
        , book(library)
        , window(prompts, shell, print_runner, library, book, options, program_dir)
    {
    }

    ProgramOptions options;
    DefaultFolderLibrary library;
    OpenBook book;
    TfrmMain window;
};
