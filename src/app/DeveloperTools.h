// The Developer menu's tools: the recipe page import on a worker thread and
// the maintenance tools for people who prepare collections. They work on the
// open book through its owner and report through signals.
#pragma once

#include "ImportTarget.h"
#include "Threadmeister.h"
#include "zstring.h"

#include <QObject>

#include <memory>

class AtomicFileStream;
class DefaultFolderLibrary;
class OpenBook;
class Prompts;
class QProgressBar;
class QStatusBar;
class Shell;
class TitlePanel;

class DeveloperTools : public QObject, public ImportTarget {
    Q_OBJECT
public:
    DeveloperTools(const DefaultFolderLibrary& library, OpenBook& book, const TitlePanel& titles, Prompts& prompts,
                   Shell& shell, const zstring& program_dir, QStatusBar& status_bar, QObject* parent = nullptr);
    ~DeveloperTools() override;

    bool import_running() const { return worker_ && worker_->isRunning(); }

    void actImportTovinHtmlExecute();
    void actImportRecipeFolderExecute();
    void actDetectDuplicatesExecute();
    void actDELETE_DuplicatesExecute();
    void actDELETE_RecordExecute();
    void actRandomSelectExecute();
    void actExportViewExecute();
    void actCSVTitleExportExecute();

    void ImportStarted(unsigned capacity) override;
    void ImportRecord(const NameTaggedRecord& record, unsigned count, unsigned permille,
                      const zstring& book_file_name) override;
    void ImportFinished(unsigned count, bool saved, const zstring& message, const zstring& problem,
                        const std::vector<zstring>& unread) override;

signals:
    // A tool's outcome, which stays until the user does something else.
    void statusMessage(const zstring& text);
    // How far a running import is; it never covers an outcome.
    void progressMessage(const zstring& text);
    // A book was added to the library or replaced there.
    void libraryChanged(const zstring& title);
    // The random selection marked records: list them.
    void selectionMade();
    // The import worker has ended, after its last call into the window.
    void importFinished();

private:
    // Asks for the new book's name and starts the worker on the source.
    void StartImport(const zstring& path);
    // Names a new book in the library: refuses a bad title and asks before an
    // existing book is replaced. False when the book must not be made.
    bool ConfirmNewBook(BookDatabase& book);
    // Puts a report written into `report` beside the program and opens it.
    // The outcome says where it was written, after `outcome` when given;
    // when it could not be written it says that instead.
    void CommitReport(AtomicFileStream& report, const zstring& outcome);
    zstring report_path(const char* name) const { return program_dir_ + "/" + name; }
    // Keeps the window's events flowing until a running import has saved its
    // book: its calls into the window must still be answered.
    void WaitForImport();

    const DefaultFolderLibrary& library_;
    OpenBook& book_;
    const TitlePanel& titles_;
    Prompts& prompts_;
    Shell& shell_;
    zstring program_dir_;
    std::unique_ptr<ThreadTovinHtmlConvert> worker_;
    // The running import: what it reads, the book it builds, named in the
    // library, and the book that was open before it, which comes back when
    // it finds no recipe.
    zstring import_source_;
    BookDatabase import_book_;
    zstring previous_title_;
    QProgressBar* progress_;
};
