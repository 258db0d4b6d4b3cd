#include "DeveloperTools.h"

#include "Maintenance.h"
#include "Prompts.h"
#include "Shell.h"
#include "Umain.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProgressBar>
#include <QStatusBar>

DeveloperTools::DeveloperTools(TfrmMain& window)
    : QObject(&window)
    , window_(window)
    , progress_(new QProgressBar(&window))
{
    progress_->setRange(0, 1000);
    progress_->setTextVisible(false);
    progress_->setMaximumWidth(120);
    progress_->setToolTip(QStringLiteral("Part of the recipe page read so far."));
    progress_->hide();
    window.statusBar()->addPermanentWidget(progress_);
}

DeveloperTools::~DeveloperTools()
{
    WaitForImport();
}

void DeveloperTools::WaitForImport()
{
    // The worker waits for the window on every record, so the window must
    // keep answering while it waits for the worker.
    while (worker_ && !worker_->wait(QDeadlineTimer(20)))
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

bool DeveloperTools::ConfirmNewBook(BookDatabase& book)
{
    DefaultFolderLibrary library(window_.program_dir());
    if (!library.AssignBookFileName(book)) {
        window_.SetStatusMessage("Invalid book or file name.");
        return false;
    }
    return !library.BookFileExists(book) || window_.prompts().confirm_replace(book.file_name());
}

bool DeveloperTools::WriteReport(const char* name, const zstring& text)
{
    const zstring path = window_.program_dir() + "/" + name;
    if (!write_file_atomically(path, text.str())) {
        window_.SetStatusMessage(zstring("Unable to write the report ") + path + ".");
        return false;
    }
    window_.shell().open_local_file(path);
    return true;
}

void DeveloperTools::actImportTovinHtmlExecute()
{
    zstring path;
    if (!window_.prompts().open_file(path))
        return;
    File source;
    if (!source.set_name(path)) {
        window_.SetStatusMessage("Invalid file name.");
        window_.prompts().message_box("Invalid file name.");
        return;
    }
    BookDatabase& open = window_.open_book();
    const zstring title = open.title();
    const int icon = open.icon_number();
    if (window_.prompts().run_new_book(open) != Prompts::DialogResult::ok)
        return;
    BookDatabase named(open);
    if (!ConfirmNewBook(named)) {
        // Nothing changes when the new book is not made.
        open.set_title(title);
        open.set_icon_number(icon);
        return;
    }
    import_book_file_ = open.file_name();
    zstring error;
    if (!StartImportWorker(worker_, source, open, IpcMessage(this, import_worker_message), *this, this,
                           window_.program_dir(), error)) {
        window_.SetStatusMessage(error);
        return;
    }
    connect(worker_.get(), &QThread::finished, this, [this] {
        if (worker_ && worker_->isFinished())
            worker_.reset();
    });
}

void DeveloperTools::ImportStarted(unsigned capacity)
{
    window_.ShowWelcomePage(capacity);
    progress_->setValue(0);
    progress_->show();
}

void DeveloperTools::ImportRecord(const NameTaggedRecord& record, unsigned count, unsigned permille,
                                  const zstring& /*book_file_name*/)
{
    window_.SetStatusMessage(zstring("Loaded record ") + std::to_string(count).c_str());
    progress_->setValue(static_cast<int>(permille));
    BookDatabase& open = window_.open_book();
    if (open.file_name() != import_book_file_)
        return;
    NameTaggedRecord added(record);
    added.set_record_index(open.record_count());
    open.records().append(added);
    window_.AddTitleItem(added);
}

void DeveloperTools::ImportFinished(unsigned count, bool saved)
{
    zstring text = zstring("Loaded ") + std::to_string(count).c_str() + " records.";
    if (!saved)
        text += " Unable to save the new book in the library.";
    window_.SetStatusMessage(text);
    progress_->hide();
    emit importFinished();
}

void DeveloperTools::actDetectDuplicatesExecute()
{
    const BookDatabase& book = window_.open_book();
    const std::vector<unsigned> listed = window_.listed_positions();
    unsigned count = 0;
    const zstring report = DuplicateTitlesReport(
        static_cast<unsigned>(listed.size()), [&](unsigned n) { return TitleCaption(book.record(listed[n])); }, count);
    if (WriteReport("DUPS.TXT", report))
        window_.SetStatusMessage(zstring(std::to_string(count).c_str()) + " duplictes titles detected.");
}

void DeveloperTools::actDELETE_DuplicatesExecute()
{
    // Works on a copy: the open book changes only once the new file is in
    // place.
    BookDatabase book(window_.open_book());
    unsigned count = 0;
    const zstring report = RemoveDuplicateTitles(book, count);
    if (!book.Save()) {
        window_.SetStatusMessage("Unable to save the book; it is left as it was.");
        return;
    }
    window_.open_book() = book;
    WriteReport("DUPS.TXT", report);
    window_.SetStatusMessage(zstring(std::to_string(count).c_str()) + " duplictes titles removed.");
    window_.OpenSelectedBook();
}

void DeveloperTools::actDELETE_RecordExecute()
{
    unsigned position = 0;
    if (!window_.selected_position(position))
        return;
    BookDatabase book(window_.open_book());
    DeleteRecord(book, position);
    if (!book.Save()) {
        window_.SetStatusMessage("Unable to save the book; it is left as it was.");
        return;
    }
    window_.open_book() = book;
    window_.OpenSelectedBook();
    window_.SetStatusMessage("Record removed from database.");
}

void DeveloperTools::actRandomSelectExecute()
{
    BookDatabase& book = window_.open_book();
    zstring answer("0");
    window_.prompts().input_text("Random Select", "Enter number to select", answer);
    if (RandomSelect(book, leading_number(answer.c_str())))
        window_.ListTitles(TfrmMain::filter_selected);
}

void DeveloperTools::actExportViewExecute()
{
    BookDatabase book;
    if (window_.prompts().run_new_book(book) != Prompts::DialogResult::ok || !ConfirmNewBook(book))
        return;
    DefaultFolderLibrary library(window_.program_dir());
    if (!library.CreateBookFile(book)) {
        window_.SetStatusMessage("Unable to create destination book in library.");
        return;
    }
    BookDatabase& open = window_.open_book();
    const std::vector<unsigned> positions = window_.listed_positions();
    book.records().reserve(static_cast<unsigned>(positions.size()), 0);
    for (unsigned position : positions)
        book.records().append(open.record(position));
    if (!book.Save()) {
        window_.SetStatusMessage("Unable to save the new book in the library.");
        return;
    }
    window_.SetStatusMessage("New book saved into library.");
    window_.FillLibraryList();
}

void DeveloperTools::actCSVTitleExportExecute()
{
    DefaultFolderLibrary library(window_.program_dir());
    Array<BookDatabase> books;
    library.ListBooks(books);
    zstring csv;
    for (BookDatabase& book : books) {
        if (!book.Load())
            continue;
        for (const RecordView record : book.records()) {
            csv += CsvTitleLine(book.file_name(), record);
            csv += '\n';
        }
    }
    WriteReport("REPORT.CSV", csv);
}
