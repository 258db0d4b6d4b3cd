// The files of a folder opened on threads of their own, in name order, a few
// files ahead of the caller, and the small ones read whole: a folder of
// recipe pages is read on every core while the caller builds the book. A
// large file is only opened, and read as the caller takes its recipes, so
// its recipes are never all held at once. At most a bounded number of files
// and bytes are held ahead.
#pragma once

#include "RecipeSource.h"

#include <condition_variable>
#include <exception>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class FolderReadAhead {
public:
    // Opens one file as a source; null when no format reads it.
    using Open = std::function<std::unique_ptr<RecipeSource>(const std::string& path)>;

    // Reads the files, each of the given size, in this order on `threads`
    // threads (at least one).
    FolderReadAhead(std::vector<std::string> paths, std::vector<std::int64_t> sizes, Open open, unsigned threads);
    // Stops the threads once their files are read and waits for them.
    ~FolderReadAhead();
    FolderReadAhead(const FolderReadAhead&) = delete;
    FolderReadAhead& operator=(const FolderReadAhead&) = delete;

    // The file after the one taken last: a source of its recipes, or null
    // when no format reads it or every file was taken. Waits until it is
    // opened, and read when it is small; what reading it threw is thrown
    // here.
    std::unique_ptr<RecipeSource> TakeNext();

private:
    struct Slot {
        bool read = false;
        std::unique_ptr<RecipeSource> source;
        std::exception_ptr failure;  // thrown again on the caller's thread
    };

    void ReadFiles();

    const std::vector<std::string> paths_;
    const std::vector<std::int64_t> sizes_;
    const Open open_;
    const std::size_t files_ahead_;
    std::mutex mutex_;
    std::condition_variable changed_;
    // Under mutex_.
    std::vector<Slot> slots_;
    std::size_t next_to_read_ = 0;
    std::size_t next_to_take_ = 0;
    std::int64_t bytes_ahead_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};
