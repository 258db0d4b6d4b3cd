/*
 * Keeps a book's three files byte for byte so they can be put back together. Take reads the book
 * file first and fails without it, then each side file, noting whether it was there. Restore
 * writes the parts that were there through one AtomicFileGroup and, unless that kept everything,
 * deletes the side files that were absent.
 */
#include "BookSnapshot.h"

#include "Common.h"
#include "atomic_file.h"
#include "file.h"

bool BookSnapshot::Take(const zstring& book_file)
{
    // Cleared first, so a failed Take leaves parts_ empty and Restore then reports kept.
    parts_.clear();
    Part book;
    book.path = book_file;
    zstring favorites;
    zstring meta;
    if (!BookDatabase::SideFilePaths(book_file, favorites, meta) || !read_file_bytes(book_file, book.bytes))
        return false;
    book.present = true;
    parts_.push_back(std::move(book));
    for (const zstring& side : {favorites, meta}) {
        Part part;
        part.path = side;
        // A side file that is missing or unreadable counts as absent.
        part.present = file_exists(side) && read_file_bytes(side, part.bytes);
        parts_.push_back(std::move(part));
    }
    return true;
}

bool BookSnapshot::Restore(zstring& message) const
{
    message.clear();
    if (parts_.empty()) {
        message = book_kept_message;
        return false;
    }
    AtomicFileGroup group;
    bool written = true;
    for (const Part& part : parts_)
        if (part.present)
            written = group.add(part.path).write(part.bytes) && written;
    const AtomicFileGroup::Result result = written ? group.commit() : AtomicFileGroup::Result::kept;
    if (result == AtomicFileGroup::Result::kept) {
        message = with_cause(book_kept_message, group.error());
        return false;
    }
    if (result == AtomicFileGroup::Result::unfinished)
        message = book_unfinished_message;
    // No side file and an empty one mean the same: no marks, no meta.
    for (const Part& part : parts_)
        if (!part.present)
            delete_file(part.path);
    return true;
}
