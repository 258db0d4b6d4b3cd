// What the import worker shows in the main window. Every call runs on the
// window's thread while the worker waits for it.
#pragma once

#include "name_tagged_record.h"
#include "zstring.h"

#include <vector>

class ImportTarget {
public:
    virtual ~ImportTarget() = default;
    // Before the first record: empty the title list, show the start page and
    // make room for about `capacity` records.
    virtual void ImportStarted(unsigned capacity) = 0;
    // After each record: `count` records so far, `permille` of the page read.
    // The record belongs to the book saved as `book_file_name`; the window
    // takes a copy before the call returns.
    virtual void ImportRecord(const NameTaggedRecord& record, unsigned count, unsigned permille,
                              const zstring& book_file_name) = 0;
    // After the book was saved, or failed to save (`saved` false, with
    // `message` saying why). With no recipe (`count` 0) no book is saved.
    // `problem` says what kept some of the source from being read, if
    // anything did; `unread` names the files of a folder that held no recipe.
    virtual void ImportFinished(unsigned count, bool saved, const zstring& message, const zstring& problem,
                                const std::vector<zstring>& unread) = 0;
};
