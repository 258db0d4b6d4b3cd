// The Developer menu's tools: the recipe page import on a worker thread and
// the maintenance tools for people who prepare collections.
#pragma once

#include "ImportTarget.h"
#include "Threadmeister.h"
#include "zstring.h"

#include <QObject>

#include <memory>

class QProgressBar;
class TfrmMain;

class DeveloperTools : public QObject, public ImportTarget {
    Q_OBJECT
public:
    explicit DeveloperTools(TfrmMain& window);
    ~DeveloperTools() override;

    // Keeps the window's events flowing until a running import has saved its
    // book: its calls into the window must still be answered.
    void WaitForImport();
    bool import_running() const { return worker_ && worker_->isRunning(); }

    void actImportTovinHtmlExecute();
    void actDetectDuplicatesExecute();
    void actDELETE_DuplicatesExecute();
    void actDELETE_RecordExecute();
    void actRandomSelectExecute();
    void actExportViewExecute();
    void actCSVTitleExportExecute();

    void ImportStarted(unsigned capacity) override;
    void ImportRecord(const NameTaggedRecord& record, unsigned count, unsigned permille,
                      const zstring& book_file_name) override;
    void ImportFinished(unsigned count, bool saved) override;

signals:
    // After an import's last call into the window.
    void importFinished();

private:
    // Names a new book in the library: refuses a bad title and asks before an
    // existing book is replaced. False when the book must not be made.
    bool ConfirmNewBook(BookDatabase& book);
    // Writes a report beside the program and opens it; false, said in the
    // status bar, when it could not be written.
    bool WriteReport(const char* name, const zstring& text);

    TfrmMain& window_;
    std::unique_ptr<ThreadTovinHtmlConvert> worker_;
    // The open book when the import started; only it receives the records.
    zstring import_book_file_;
    QProgressBar* progress_;
};
