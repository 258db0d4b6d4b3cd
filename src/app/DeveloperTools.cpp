/*
 * Carries out the developer actions on the open book. These are importing a recipe page or folder
 * into a new book, reporting or removing duplicate titles, deleting or randomly selecting records,
 * exporting the listed view as a new book, and a CSV of titles. StartImportWorker is given this
 * object; ImportStarted, ImportRecord and ImportFinished update the progress bar, the open book
 * and the status line, while the new book stays open so its records are listed as they arrive.
 * Reports go through AtomicFileStream and CommitReport, which commits them, opens them and says
 * where they are. Results reach the window through statusMessage and the other signals.
 */
#include "DeveloperTools.h"

#include "BookPictures.h"
#include "atomic_file_stream.h"
#include "Maintenance.h"
#include "OpenBook.h"
#include "Prompts.h"
#include "RecipeFolderSource.h"
#include "Shell.h"
#include "TitlePanel.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProgressBar>
#include <QStatusBar>

DeveloperTools::DeveloperTools(const DefaultFolderLibrary& library, OpenBook& book, const TitlePanel& titles,
                               Prompts& prompts, Shell& shell, const zstring& program_dir, QStatusBar& status_bar,
                               QObject* parent)
    : QObject(parent)
    , library_(library)
    , book_(book)
    , titles_(titles)
    , prompts_(prompts)
    , shell_(shell)
    , program_dir_(program_dir)
    , progress_(new QProgressBar(&status_bar))
{
    // Counted in thousandths, matching the permille that ImportRecord receives.
    progress_->setRange(0, 1000);
    progress_->setTextVisible(false);
    progress_->setMaximumWidth(120);
    progress_->setToolTip(QStringLiteral("Part of the recipe page read so far."));
    progress_->hide();
    // Added hidden; ImportStarted shows it and ImportFinished hides it again.
    status_bar.addPermanentWidget(progress_);
}

DeveloperTools::~DeveloperTools()
{
    // Waits for a running import, so that no worker outlives this object.
    WaitForImport();
}

void DeveloperTools::WaitForImport()
{
    // The worker waits for the window on every hand-over, so the window must
    // keep answering while it waits for the worker.
    while (worker_ && !worker_->wait(QDeadlineTimer(20)))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

bool DeveloperTools::ConfirmNewBook(BookDatabase& book)
{
    // A book without a valid file name is refused before its picture number is checked.
    if (!library_.AssignBookFileName(book)) {
        emit statusMessage("Invalid book or file name.");
        return false;
    }
    // The icon number must index an existing picture, from 0 to book_picture_count() - 1;
    // otherwise the valid range is shown.
    if (book.icon_number() < 0 || book.icon_number() >= book_picture_count()) {
        emit statusMessage(zstring(book_picture_range().toStdString()));
        return false;
    }
    // The user is asked to confirm only when a book file of that name already exists.
    return !library_.BookFileExists(book) || prompts_.confirm_replace(book.title());
}

void DeveloperTools::CommitReport(AtomicFileStream& report, const zstring& outcome)
{
    // When the commit fails, the report is not opened and the outcome is not reported.
    if (!report.commit()) {
        emit statusMessage(zstring("Unable to write the report ") + report.path() + ".");
        return;
    }
    zstring said = outcome;
    if (!said.empty())
        said += " ";
    // Said after the attempt: where no program opens it, the user must go
    // and find it, and learns that first.
    said += shell_.open_local_file(report.path()) ? zstring("Report written to ")
                                                   : zstring("No program could open the report written to ");
    emit statusMessage(said + report.path() + ".");
}

void DeveloperTools::actImportTovinHtmlExecute()
{
    zstring path;
    if (prompts_.open_recipe_file(path))
        StartImport(path);
}

void DeveloperTools::actImportRecipeFolderExecute()
{
    zstring path;
    if (prompts_.open_recipe_folder(path))
        StartImport(path);
}

void DeveloperTools::StartImport(const zstring& path)
{
    File source;
    // The name is refused both on the status bar and in a message box.
    if (!source.set_name(path)) {
        emit statusMessage("Invalid file name.");
        prompts_.message_box("Invalid file name.");
        return;
    }
    // The dialog starts from the open book's name; the new book is a book
    // of its own, which holds only the page's recipes.
    BookDatabase named;
    named.set_title(book_.book().title());
    named.set_icon_number(book_.book().icon_number());
    // The title and picture are checked by ConfirmNewBook before any work starts.
    if (prompts_.run_new_book(named) != Prompts::DialogResult::ok || !ConfirmNewBook(named))
        return;
    zstring error;
    if (!StartImportWorker(worker_, source, named, *this, this, error)) {
        emit statusMessage(error);
        return;
    }
    // The worker that ended, not a later one, is let go.
    connect(worker_.get(), &QThread::finished, this, [this, worker = worker_.get()] {
        if (worker_.get() != worker)
            return;
        worker_.reset();
        emit importFinished();
    });
    // Kept for ImportFinished, which names the source when nothing was read and reopens the
    // previous book by its title.
    import_source_ = path;
    import_book_ = named;
    previous_title_ = book_.book().title();
    // The new book is the open one while it is made, so its recipes are
    // listed as they come.
    book_.Start(named);
}

void DeveloperTools::ImportStarted(unsigned /*capacity*/)
{
    progress_->setValue(0);
    progress_->show();
}

void DeveloperTools::ImportRecord(const NameTaggedRecord& record, unsigned count, unsigned permille,
                                  const zstring& book_file_name)
{
    emit progressMessage(zstring("Loaded record ") + std::to_string(count).c_str());
    progress_->setValue(static_cast<int>(permille));
    // Records are added only while the book being made is still the open one; once another book is
    // opened, they are not added to it.
    if (book_.is(book_file_name))
        book_.Append(record);
}

void DeveloperTools::ImportFinished(unsigned count, bool saved, const zstring& message, const zstring& problem,
                                    const std::vector<zstring>& unread)
{
    progress_->hide();
    if (count == 0) {
        // Nothing was saved; the book open before comes back.
        if (book_.is(import_book_.file_name()) && !book_.Open(previous_title_))
            book_.Start(BookDatabase());
        zstring text = no_recipe_message(import_source_, nullptr);
        if (!problem.empty())
            text += zstring(" ") + problem;
        emit statusMessage(text);
        prompts_.message_box(text);
        return;
    }
    // Only a saved book is announced to the library and read again from disk.
    if (saved) {
        emit libraryChanged(import_book_.title());
        // The open book, when it is the new one, is now the one on disk.
        if (book_.is(import_book_.file_name()))
            book_.ReadAgain();
    }
    zstring text = zstring("Loaded ") + std::to_string(count).c_str() + " records.";
    // When the book was not saved, message says why, and the count still reports what was read.
    if (!saved)
        text += zstring(" ") + message;
    if (!problem.empty())
        text += zstring(" ") + problem;
    // Names the source files that gave no recipes, if there were any.
    const zstring summary = files_without_recipes_summary(unread);
    if (!summary.empty())
        text += " " + summary;
    emit statusMessage(text);
}

void DeveloperTools::actDetectDuplicatesExecute()
{
    // Only the titles listed now are checked, in their listed order; index n maps to a book
    // position through listed.
    const std::vector<unsigned> listed = titles_.listed_positions();
    unsigned count = 0;
    AtomicFileStream report(report_path("DUPS.TXT"));
    DuplicateTitlesReport(
        static_cast<unsigned>(listed.size()), [&](unsigned n) { return TitleCaption(book_.record(listed[n])); },
        report, count);
    CommitReport(report, zstring(std::to_string(count).c_str()) + " duplictes titles detected.");
}

void DeveloperTools::actDELETE_DuplicatesExecute()
{
    AtomicFileStream report(report_path("DUPS.TXT"));
    zstring message;
    unsigned count = 0;
    // On failure its message is shown and the report is not committed.
    if (!book_.RemoveDuplicates(report, count, message)) {
        emit statusMessage(message);
        return;
    }
    CommitReport(report, zstring(std::to_string(count).c_str()) + " duplictes titles removed.");
}

void DeveloperTools::actDELETE_RecordExecute()
{
    unsigned position = 0;
    // Nothing happens when no title is selected.
    if (!titles_.selected_position(position))
        return;
    zstring title;
    zstring message;
    if (!book_.DeleteRecord(position, title, message)) {
        emit statusMessage(message);
        return;
    }
    emit statusMessage(zstring("Record removed from database. \"") + title + "\"");
}

void DeveloperTools::actRandomSelectExecute()
{
    // Starts at "0"; leading_number reads the number at the front of the answer, so "12 recipes"
    // asks for 12, and selectionMade follows only when RandomSelect succeeds.
    zstring answer("0");
    prompts_.input_text("Random Select", "Enter number to select", answer);
    if (book_.RandomSelect(leading_number(answer.c_str())))
        emit selectionMade();
}

void DeveloperTools::actExportViewExecute()
{
    BookDatabase book;
    if (prompts_.run_new_book(book) != Prompts::DialogResult::ok || !ConfirmNewBook(book))
        return;
    zstring message;
    // The new book takes the listed positions in their listed order.
    if (!book_.SaveAsNewBook(book, titles_.listed_positions(), message)) {
        emit statusMessage(message);
        return;
    }
    emit libraryChanged(book.title());
    emit statusMessage("New book saved into library.");
}

void DeveloperTools::actCSVTitleExportExecute()
{
    AtomicFileStream csv(report_path("REPORT.CSV"));
    // The callback does nothing for each book.
    WriteTitleCsv(library_.library_directory(), csv, [](const BookDatabase&) {});
    CommitReport(csv, "Titles of every book listed.");
}
