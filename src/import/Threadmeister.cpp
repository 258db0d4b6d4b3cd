/*
 * Starts one import worker at a time and refuses while the slot's worker still runs.
 */
#include "Threadmeister.h"

#include <new>

bool StartImportWorker(std::unique_ptr<ThreadTovinHtmlConvert>& slot, const File& source, const BookDatabase& named,
                       ImportTarget& target, QObject* context, zstring& error)
{
    error.clear();
    if (slot && slot->isRunning()) {
        error = "Import process is still running.";
        return false;
    }
    std::unique_ptr<ThreadTovinHtmlConvert> worker(new (std::nothrow) ThreadTovinHtmlConvert(target, context));
    if (!worker) {
        error = "Out of memory!";
        return false;
    }
    // Stored before setup, so a worker whose setup fails replaces the old one but never starts,
    // and a later start is not refused.
    slot = std::move(worker);
    if (!slot->Setup(source, named, error))
        return false;
    slot->start();
    return true;
}
