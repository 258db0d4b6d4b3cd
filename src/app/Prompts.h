// The window's modal questions and dialogs, so that tests can answer them.
#pragma once

#include "zstring.h"

class BookDatabase;
struct PrintRequest;

class Prompts {
public:
    // What a modal dialog reported when it closed.
    enum class DialogResult { ok, cancel, developer };

    virtual ~Prompts() = default;
    // A message box with an OK button.
    virtual void message_box(const zstring& text) = 0;
    // The message box of a book: its title, with its picture.
    virtual void show_book(const zstring& title, int icon_number) = 0;
    // A one-line input dialog. False when cancelled; text then keeps its
    // initial value.
    virtual bool input_text(const zstring& caption, const zstring& prompt, zstring& text) = 0;
    // The file-open dialog (title "Open"). False when cancelled.
    virtual bool open_file(zstring& path) = 0;
    // The file-open dialog for a source of recipes, listing recipe pages and
    // MealMaster files; or the folder dialog for a folder of recipe pages.
    // False when cancelled.
    virtual bool open_recipe_file(zstring& path) = 0;
    virtual bool open_recipe_folder(zstring& path) = 0;
    // Asks whether an existing book may be replaced; "No" is the answer
    // that a plain Return gives.
    virtual bool confirm_replace(const zstring& book_title) = 0;
    virtual DialogResult run_about() = 0;
    // The new-book dialog, shown with the book's title and icon number; on OK
    // they are stored back into the book.
    virtual DialogResult run_new_book(BookDatabase& book) = 0;

    // What a cookbook is to be: its title (UTF-8), its form, and whether its
    // recipes are parted into a chapter per category.
    struct CookbookChoice {
        zstring title;
        bool epub = false;
        bool by_category = false;
    };
    // The cookbook dialog, shown with the choice it starts from; on OK the
    // choice holds the user's.
    virtual DialogResult run_cookbook(CookbookChoice& choice) = 0;
    // The save dialog for a file of that form, starting at `path`. False
    // when cancelled.
    virtual bool save_file(zstring& path, bool epub) = 0;
    // Asks whether an existing file may be replaced; "No" is the answer that
    // a plain Return gives.
    virtual bool confirm_overwrite(const zstring& path) = 0;
    // The print preview of a recipe; ok when the user chose to print it.
    virtual DialogResult run_print_preview(const PrintRequest& request) = 0;
};
