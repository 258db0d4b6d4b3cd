// A small library in a temporary program folder, its index, and searches
// of it, for the library search's tests.
#pragma once

#include "Common.h"
#include "LibraryIndex.h"
#include "LibrarySearch.h"
#include "program_folder.h"

#include <string>
#include <utility>
#include <vector>

// A record by its fields: name, value pairs.
using Fields = std::vector<std::pair<std::string, std::string>>;

class SearchLibrary {
public:
    SearchLibrary();

    // Saves a book of these records as the library's book title_icon,
    // replacing one of that name.
    void add_book(const std::string& title, int icon, const std::vector<Fields>& records);
    std::string book_path(const std::string& title, int icon) const;
    LibraryIndex& index() { return index_; }
    const std::string& index_folder() const { return index_folder_; }

    // Brings the index up to date, keeping records `group` at a time.
    LibraryIndex::Outcome Update(const std::set<std::string>& rebuild = {}, unsigned group = 2);
    // "title" of each hit, best first; "!" and the message when refused.
    std::vector<std::string> Find(const std::string& query, unsigned limit = 100);
    LibraryResults Results(const std::string& query);
    LibrarySearch& search() { return search_; }

private:
    TemporaryProgramFolder folder_;
    std::string index_folder_;
    LibraryIndex index_;
    LibrarySearch search_;
};

// A recipe with a title and a page.
Fields recipe(const std::string& title, const std::string& content);
