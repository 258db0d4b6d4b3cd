#include "book_file.h"

#include <cstdio>

bool load_book(const std::string& path, UserSafeFile& book)
{
    File file;
    if (!file.set_name(path.c_str())) {
        std::fprintf(stderr, "kitchenry-book: %s: Invalid file name.\n", path.c_str());
        return false;
    }
    if (!file_exists(file.name())) {
        std::fprintf(stderr, "kitchenry-book: %s: Book not found.\n", path.c_str());
        return false;
    }
    if (!book.Load(file)) {
        std::fprintf(stderr, "kitchenry-book: %s: %s\n", path.c_str(), book.message().c_str());
        return false;
    }
    if (book.damaged())
        std::fprintf(stderr, "kitchenry-book: %s: %s\n", path.c_str(), damaged_book_message(book.record_count()).c_str());
    return true;
}

bool name_new_file(const std::string& path, File& file)
{
    if (!file.set_name(path.c_str())) {
        std::fprintf(stderr, "kitchenry-book: %s: Invalid file name.\n", path.c_str());
        return false;
    }
    if (file_exists(file.name())) {
        std::fprintf(stderr, "kitchenry-book: %s: already exists; it is not replaced.\n", path.c_str());
        return false;
    }
    return true;
}
