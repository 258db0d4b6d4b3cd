// A change to a library book made as one writer among the programs that
// share the library: while it lasts the library's write lock is held, and
// it goes ahead only when the book on disk is still the one the program read.
#pragma once

#include "Common.h"
#include "write_lock.h"

class BookChange {
public:
    enum class State {
        ready,    // the lock is held and the book is as it was read
        busy,     // another program holds the lock; nothing may change
        changed,  // the lock is held, but another program changed the book
    };

    // Takes the write lock of the book's folder, waiting up to `patience`
    // for another writer, then checks the book on disk.
    explicit BookChange(const BookDatabase& book,
                        std::chrono::milliseconds patience = WriteLock::usual_patience);

    State state() const { return state_; }
    // When busy: why the lock is not held.
    const zstring& message() const { return lock_.message(); }

private:
    WriteLock lock_;
    State state_;
};
