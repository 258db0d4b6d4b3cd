/*
 * Each prompt is answered by a modal Qt dialog centred on the window given to set_parent; until
 * then parent_ is null and the dialogs open without a parent. The about, new-book and cookbook
 * prompts run dialogs that are built elsewhere and handed over through the setters, and they
 * report cancel without showing anything while none is set. Text crosses between the program's
 * zstring bytes and QString by three routes: display_text for what is shown, UTF-8 for what the
 * user types, and the local 8-bit encoding for the paths in the save prompts. The file dialogs are
 * set up here and run by RunFileDialog, whose result each of them returns.
 */
#include "QtPrompts.h"

#include "BookPictures.h"
#include "FileDialogs.h"
#include "RecordText.h"
#include "TfrmAbout.h"
#include "TfrmCookbookDlg.h"
#include "TfrmEncodeToDatabaseDlg.h"
#include "TfrmPrintPreview.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>

void QtPrompts::message_box(const zstring& text)
{
    QMessageBox::information(parent_, QApplication::applicationName(), display_text(text));
}

void QtPrompts::show_book(const zstring& title, int icon_number)
{
    // The dialog lives on the stack, and the labels, buttons and layout are created with it as
    // their parent, so Qt deletes them all when it goes out of scope at the end of the method.
    QDialog box(parent_);
    box.setObjectName("frmBook");
    box.setWindowTitle(QApplication::applicationName());
    auto* picture = new QLabel(&box);
    picture->setPixmap(large_book_picture(icon_number));
    auto* name = new QLabel(display_text(title), &box);
    // Plain text, so a title holding < or & is shown as written rather than read as markup.
    name->setTextFormat(Qt::PlainText);
    name->setWordWrap(true);
    QFont large = name->font();
    large.setBold(true);
    // Bold, at half again the label's own point size: 10 pt becomes 15 pt.
    large.setPointSizeF(large.pointSizeF() * 1.5);
    name->setFont(large);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &box);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
    auto* layout = new QGridLayout(&box);
    // A gap of two average characters between the picture and the title.
    layout->setHorizontalSpacing(box.fontMetrics().averageCharWidth() * 2);
    layout->addWidget(picture, 0, 0, Qt::AlignTop);
    layout->addWidget(name, 0, 1);
    // The OK row spans both columns, under the picture and the title.
    layout->addWidget(buttons, 1, 0, 1, 2);
    // Never so narrow that the window's own title is cut short.
    box.setMinimumWidth(box.fontMetrics().averageCharWidth() * 40);
    box.exec();
}

bool QtPrompts::input_text(const zstring& caption, const zstring& prompt, zstring& text)
{
    bool ok = false;
    const QString answer = QInputDialog::getText(parent_, display_text(caption), display_text(prompt),
                                                 QLineEdit::Normal, display_text(text), &ok);
    // On cancel, text is left untouched, as Prompts requires.
    if (!ok)
        return false;
    // The answer goes back as UTF-8 bytes.
    text = zstring(answer.toUtf8().toStdString());
    return true;
}

bool QtPrompts::open_file(zstring& path)
{
    QFileDialog dialog(parent_, QStringLiteral("Open"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    return RunFileDialog(dialog, path);
}

bool QtPrompts::open_recipe_file(zstring& path)
{
    // The first filter, which lists every recipe extension, is the one the dialog starts with.
    QFileDialog dialog(parent_, QStringLiteral("Open"), QString(),
                       QStringLiteral("Recipes (*.html *.htm *.mmf *.mm *.txt *.mxp *.mx2 *.grmt *.kreml *.mcb "
                                      "*.paprikarecipes *.json *.zip);;Recipe pages (*.html *.htm);;"
                                      "MealMaster files (*.mmf *.mm *.txt);;Recipe managers' exports (*.mxp "
                                      "*.mx2 *.grmt *.kreml *.mcb *.paprikarecipes *.json *.zip);;All files (*)"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    return RunFileDialog(dialog, path);
}

bool QtPrompts::open_recipe_folder(zstring& path)
{
    QFileDialog dialog(parent_, QStringLiteral("Folder of recipe pages"));
    dialog.setFileMode(QFileDialog::Directory);
    // ShowDirsOnly keeps files out of the list, so only a folder can be picked.
    dialog.setOption(QFileDialog::ShowDirsOnly);
    return RunFileDialog(dialog, path);
}

bool QtPrompts::confirm_replace(const zstring& book_title)
{
    // No is passed as the default button, so a plain Return answers No. Any answer but Yes,
    // including closing the box, returns false.
    return QMessageBox::question(parent_, QApplication::applicationName(),
                                 QStringLiteral("The library already holds the book \u201c%1\u201d. Replace it?")
                                     .arg(display_text(book_title)),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
           == QMessageBox::Yes;
}

Prompts::DialogResult QtPrompts::run_about()
{
    // With no about dialog set, this returns cancel without showing anything.
    if (!about_)
        return DialogResult::cancel;
    const int result = about_->exec();
    // The about dialog can close with a result code of its own, developer_dialog_result, which is
    // checked before the usual accepted or rejected.
    if (result == developer_dialog_result)
        return DialogResult::developer;
    return result == QDialog::Accepted ? DialogResult::ok : DialogResult::cancel;
}

Prompts::DialogResult QtPrompts::run_new_book(BookDatabase& book)
{
    if (!new_book_)
        return DialogResult::cancel;
    // load fills the dialog from the book before each run. store writes back only when the dialog
    // is accepted, so a cancel leaves the book as it was.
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
    // The title is UTF-8 bytes, converted both ways. The choice is changed only on OK.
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
    // The starting path is read in the local 8-bit encoding, and the filter follows the form: EPUB
    // books or PDF documents.
    QFileDialog dialog(parent_, QStringLiteral("Save Cookbook"), QString::fromLocal8Bit(path.c_str()),
                       epub ? QStringLiteral("EPUB books (*.epub)") : QStringLiteral("PDF documents (*.pdf)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The window asks before a file is replaced, through confirm_overwrite.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    return RunFileDialog(dialog, path);
}

bool QtPrompts::confirm_overwrite(const zstring& path)
{
    return QMessageBox::question(parent_, QApplication::applicationName(),
                                 QStringLiteral("%1 already exists. Replace it?").arg(QString::fromLocal8Bit(path.c_str())),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
           == QMessageBox::Yes;
}

Prompts::DialogResult QtPrompts::run_print_preview(const PrintRequest& request)
{
    // A preview is built for each request and destroyed when the method returns.
    TfrmPrintPreview preview(request, parent_);
    return preview.exec() == QDialog::Accepted ? DialogResult::ok : DialogResult::cancel;
}
