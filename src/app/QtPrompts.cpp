#include "QtPrompts.h"

#include "RecordText.h"
#include "TfrmAbout.h"
#include "TfrmCookbookDlg.h"
#include "TfrmEncodeToDatabaseDlg.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>

void QtPrompts::message_box(const zstring& text)
{
    QMessageBox::information(parent_, QApplication::applicationName(), display_text(text));
}

bool QtPrompts::input_text(const zstring& caption, const zstring& prompt, zstring& text)
{
    bool ok = false;
    const QString answer = QInputDialog::getText(parent_, display_text(caption), display_text(prompt),
                                                 QLineEdit::Normal, display_text(text), &ok);
    if (!ok)
        return false;
    text = zstring(answer.toUtf8().toStdString());
    return true;
}

namespace {

// What a file dialog gave, as a path; false when it was cancelled.
bool chosen_path(const QString& chosen, zstring& path)
{
    if (chosen.isEmpty())
        return false;
    path = zstring(chosen.toLocal8Bit().toStdString());
    return true;
}

}  // namespace

bool QtPrompts::open_file(zstring& path)
{
    return chosen_path(QFileDialog::getOpenFileName(parent_, QStringLiteral("Open")), path);
}

bool QtPrompts::open_recipe_file(zstring& path)
{
    return chosen_path(QFileDialog::getOpenFileName(
                           parent_, QStringLiteral("Open"), QString(),
                           QStringLiteral("Recipes (*.html *.htm *.mmf *.mm *.txt *.mxp *.mx2 *.grmt *.kreml *.mcb "
                                          "*.paprikarecipes *.json *.zip);;Recipe pages (*.html *.htm);;"
                                          "MealMaster files (*.mmf *.mm *.txt);;Recipe managers' exports (*.mxp "
                                          "*.mx2 *.grmt *.kreml *.mcb *.paprikarecipes *.json *.zip);;All files (*)")),
                       path);
}

bool QtPrompts::open_recipe_folder(zstring& path)
{
    return chosen_path(QFileDialog::getExistingDirectory(parent_, QStringLiteral("Folder of recipe pages")), path);
}

bool QtPrompts::confirm_replace(const zstring& book_title)
{
    return QMessageBox::question(parent_, QApplication::applicationName(),
                                 QStringLiteral("The library already holds the book \u201c%1\u201d. Replace it?")
                                     .arg(display_text(book_title)),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
           == QMessageBox::Yes;
}

Prompts::DialogResult QtPrompts::run_about()
{
    if (!about_)
        return DialogResult::cancel;
    const int result = about_->exec();
    if (result == developer_dialog_result)
        return DialogResult::developer;
    return result == QDialog::Accepted ? DialogResult::ok : DialogResult::cancel;
}

Prompts::DialogResult QtPrompts::run_new_book(BookDatabase& book)
{
    if (!new_book_)
        return DialogResult::cancel;
    new_book_->load(book);
    if (new_book_->exec() != QDialog::Accepted)
        return DialogResult::cancel;
    new_book_->store(book);
    return DialogResult::ok;
}

Prompts::DialogResult QtPrompts::run_cookbook(CookbookChoice& choice)
{
    if (!cookbook_)
        return DialogResult::cancel;
    cookbook_->load(QString::fromUtf8(choice.title.c_str()), choice.epub, choice.by_category);
    if (cookbook_->exec() != QDialog::Accepted)
        return DialogResult::cancel;
    choice.title = zstring(cookbook_->title().toUtf8().toStdString());
    choice.epub = cookbook_->epub();
    choice.by_category = cookbook_->by_category();
    return DialogResult::ok;
}

bool QtPrompts::save_file(zstring& path, bool epub)
{
    // The window asks before a file is replaced, through confirm_overwrite.
    return chosen_path(QFileDialog::getSaveFileName(parent_, QStringLiteral("Save Cookbook"),
                                                    QString::fromLocal8Bit(path.c_str()),
                                                    epub ? QStringLiteral("EPUB books (*.epub)")
                                                         : QStringLiteral("PDF documents (*.pdf)"),
                                                    nullptr, QFileDialog::DontConfirmOverwrite),
                       path);
}

bool QtPrompts::confirm_overwrite(const zstring& path)
{
    return QMessageBox::question(parent_, QApplication::applicationName(),
                                 QStringLiteral("%1 already exists. Replace it?").arg(QString::fromLocal8Bit(path.c_str())),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
           == QMessageBox::Yes;
}
