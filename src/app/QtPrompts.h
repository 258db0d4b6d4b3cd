// The prompts as Qt's modal dialogs.
#pragma once

#include "Prompts.h"

class QDialog;
class QWidget;
class TfrmCookbookDlg;
class TfrmEncodeToDatabaseDlg;

// Holds plain pointers to the parent window and the three dialogs, and never deletes them, so they
// must outlive any call that uses them.
class QtPrompts : public Prompts {
public:
    // The window the dialogs are centred on; none until the main window exists.
    void set_parent(QWidget* parent) { parent_ = parent; }
    // While a dialog is unset, run_about, run_new_book and run_cookbook return cancel at once.
    void set_about_dialog(QDialog* dialog) { about_ = dialog; }
    void set_new_book_dialog(TfrmEncodeToDatabaseDlg* dialog) { new_book_ = dialog; }
    void set_cookbook_dialog(TfrmCookbookDlg* dialog) { cookbook_ = dialog; }

    void message_box(const zstring& text) override;
    void show_book(const zstring& title, int icon_number) override;
    bool input_text(const zstring& caption, const zstring& prompt, zstring& text) override;
    bool open_file(zstring& path) override;
    bool open_recipe_file(zstring& path) override;
    bool open_recipe_folder(zstring& path) override;
    bool confirm_replace(const zstring& book_title) override;
    DialogResult run_about() override;
    DialogResult run_new_book(BookDatabase& book) override;
    DialogResult run_cookbook(CookbookChoice& choice) override;
    bool save_file(zstring& path, bool epub) override;
    bool confirm_overwrite(const zstring& path) override;
    DialogResult run_print_preview(const PrintRequest& request) override;

private:
    // Null until set_parent is called.
    QWidget* parent_ = nullptr;
    QDialog* about_ = nullptr;
    TfrmEncodeToDatabaseDlg* new_book_ = nullptr;
    TfrmCookbookDlg* cookbook_ = nullptr;
};
