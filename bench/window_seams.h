// The window's outside world for benchmarks: a shell, a print driver and
// dialogs that do nothing, so only the window's own work is measured.
#pragma once

#include "PrintDriverRunner.h"
#include "Prompts.h"
#include "Shell.h"

#include <cstdio>

class NoShell : public Shell {
public:
    bool open_local_file(const zstring&) override { return true; }
    void open_url(const zstring&) override {}
};

class NoPrinter : public PrintDriverRunner {
public:
    Result run(const zstring&, const zstring&) override { return Result(); }
};

// Every dialog is cancelled; messages go to standard error.
class NoPrompts : public Prompts {
public:
    void message_box(const zstring& text) override { std::fprintf(stderr, "%s\n", text.c_str()); }
    bool input_text(const zstring&, const zstring&, zstring&) override { return false; }
    bool open_file(zstring&) override { return false; }
    bool open_recipe_file(zstring&) override { return false; }
    bool open_recipe_folder(zstring&) override { return false; }
    bool confirm_replace(const zstring&) override { return false; }
    DialogResult run_about() override { return DialogResult::cancel; }
    DialogResult run_new_book(BookDatabase&) override { return DialogResult::cancel; }
    DialogResult run_cookbook(CookbookChoice&) override { return DialogResult::cancel; }
    bool save_file(zstring&, bool) override { return false; }
    bool confirm_overwrite(const zstring&) override { return false; }
    void show_book(const zstring&, int) override {}
    DialogResult run_print_preview(const PrintRequest&) override { return DialogResult::cancel; }
};
