// Starts the one import worker the program runs at a time.
#pragma once

#include "ThreadTovinHtmlConvert.h"

#include <memory>

// The slot holds the current worker, running or finished, or none; `named`
// is the new book, named in the library. False with the error text set
// when no worker was started: one is still running ("Import process is
// still running."), no memory ("Out of memory!"), or the worker's setup
// failed (its own text). A worker whose setup failed never runs and does
// not block the next start.
bool StartImportWorker(std::unique_ptr<ThreadTovinHtmlConvert>& slot, const File& source, const BookDatabase& named,
                       ImportTarget& target, QObject* context, zstring& error);
