// A book's files as they are on disk, the book, its ".best" and its
// ".meta", kept byte for byte so that a change can be undone.
#pragma once

#include "zstring.h"

#include <string>
#include <vector>

class BookSnapshot {
public:
    // Reads the files of the book saved under that file name. False, with
    // nothing kept, when the book file cannot be read.
    bool Take(const zstring& book_file);
    // Puts the files back as one group, replaced together as a save
    // replaces them; a side file that was not there is removed after. False
    // with book_kept_message when nothing changed on disk; true with
    // book_unfinished_message when the files are back but not yet all in
    // place (the book's next load ends that).
    bool Restore(zstring& message) const;

private:
    struct Part {
        zstring path;
        bool present = false;
        std::string bytes;
    };
    std::vector<Part> parts_;
};
