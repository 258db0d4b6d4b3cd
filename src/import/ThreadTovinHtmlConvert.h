// The import worker: converts a recipe source (a recipe page, a MealMaster
// file, a recipe web page or a folder of them) into a new library book on
// its own thread, handing each record to the main window as it goes, and
// saves the book whole at the end.
#pragma once

#include "Common.h"
#include "ImportTarget.h"
#include "RecipeSource.h"

#include <QThread>

#include <functional>
#include <memory>
#include <vector>

class ThreadTovinHtmlConvert : public QThread {
    Q_OBJECT
public:
    // `context` lives on the window's thread; the target's calls run there.
    ThreadTovinHtmlConvert(ImportTarget& target, QObject* context);
    ~ThreadTovinHtmlConvert() override;

    // Runs on the window's thread before the worker starts: opens the
    // source with the reader its content asks for and takes the new book's
    // title, icon number and file name, already given in the library. The
    // new book starts empty, and nothing is written until it is complete:
    // an existing book of that name stays whole until the new one replaces
    // it, under the library's write lock.
    bool Setup(const File& source, const BookDatabase& named, zstring& error);

    unsigned record_count() const { return record_count_; }
    const BookDatabase& book() const { return book_; }

protected:
    void run() override { Execute(); }

private:
    void Execute();
    // Runs the call on the window's thread and waits for it.
    void Synchronize(const std::function<void()>& call);
    unsigned page_permille();
    // Hands the records read since the last hand-over to the window, one
    // ImportRecord each, in a single wait.
    void HandOver();

    // Records read but not yet handed to the window, each with its count and
    // how much of the page had been read.
    struct Pending {
        NameTaggedRecord record;
        unsigned count;
        unsigned permille;
    };
    std::vector<Pending> pending_;

    ImportTarget& target_;
    QObject* context_;
    unsigned record_count_ = 0;
    std::unique_ptr<RecipeSource> source_;
    BookDatabase book_;
};
