// Saving the listed recipes as a cookbook, a PDF or an EPUB. The cookbook is
// written on a worker thread while a progress dialog with a Cancel button
// says how far it is; the window keeps painting meanwhile.
#pragma once

#include "CookbookSource.h"
#include "Prompts.h"
#include "zstring.h"

#include <QObject>

#include <atomic>
#include <memory>

class OpenBook;
class QProgressDialog;
class QThread;
class SafeFile;
class Shell;
class TitlePanel;

class CookbookExport : public QObject {
    Q_OBJECT
public:
    CookbookExport(const OpenBook& book, const TitlePanel& titles, Prompts& prompts, QWidget& window);
    // A cookbook still being written is cancelled, and nothing of it stays.
    ~CookbookExport() override;

    void SaveViewAsCookbook();
    bool running() const { return worker_ != nullptr; }

signals:
    void statusMessage(const zstring& text);
    // A cookbook was written, cancelled or failed; the worker has ended.
    void finished();

private:
    // Asks for the title, the form, the order and the file; false when the
    // user cancelled or refused to replace a file.
    bool Choose(Prompts::CookbookChoice& choice, zstring& path);

    const OpenBook& book_;
    const TitlePanel& titles_;
    Prompts& prompts_;
    QWidget& window_;
    QProgressDialog* progress_;
    QThread* worker_ = nullptr;
    std::atomic<bool> cancelled_{false};
    // The listed recipes, copied when the work starts: the open book may
    // change (an import) while the cookbook is written.
    std::unique_ptr<SafeFile> recipes_;
    std::vector<CookbookChapter> chapters_;
};
