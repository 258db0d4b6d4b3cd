// One writer at a time in a folder of books, as storage engines lock their
// database with a lock file: a program that changes a book of the folder
// holds the folder's lock for the whole check and write. Readers take no
// lock, since every file is replaced by a rename.
#pragma once

#include "zstring.h"

#include <chrono>

// What a writer is told when another holds the lock for longer than it waits.
extern const char* const library_busy_message;  // "Another program is changing the library; nothing was changed."

class WriteLock {
public:
    // How long a writer waits for another one to finish.
    static constexpr std::chrono::milliseconds usual_patience{2000};

    // Takes the lock of the folder, waiting up to `patience` while another
    // writer holds it. The lock file ".kitchenry-lock" is made when missing;
    // anything but a regular file in its place is left alone, and the lock
    // is then not held.
    explicit WriteLock(const zstring& folder, std::chrono::milliseconds patience = usual_patience);
    ~WriteLock();
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;

    bool held() const { return fd_ >= 0; }
    // Why the lock is not held: library_busy_message, or that the lock
    // file cannot be used.
    const zstring& message() const { return message_; }

private:
    int fd_ = -1;
    zstring message_;
};
