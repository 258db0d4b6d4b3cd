/*
 * Implements the test library. A temporary program folder holds both the library folder and the
 * index folder, a LibraryIndex works over them, and a LibrarySearch reads that index. Books are
 * saved through the program's own save path, and searches come back either whole or as titles. The
 * members are initialized in their declared order: index_folder_ before index_, and index_ before
 * search_.
 */
#include "search_library.h"

#include <gtest/gtest.h>

#include <QDir>

SearchLibrary::SearchLibrary()
    : index_folder_(ProgramIndexFolder(folder_.zpath()))
    , index_(zstring(folder_.library()), index_folder_)
    , search_(index_)
{
    // The library folder is made up front so that add_book and Update find it even before the
    // first book is saved.
    QDir().mkpath(QString::fromStdString(folder_.library()));
}

std::string SearchLibrary::book_path(const std::string& title, int icon) const
{
    return folder_.library() + "/" + title + "_" + std::to_string(icon);
}

void SearchLibrary::add_book(const std::string& title, int icon, const std::vector<Fields>& records)
{
    BookDatabase book;
    book.set_title(zstring(title));
    book.set_icon_number(icon);
    // If no file name can be given, the test fails and the helper returns before any record is
    // added.
    ASSERT_TRUE(DefaultFolderLibrary(folder_.zpath()).AssignBookFileName(book));
    for (const Fields& fields : records) {
        NameTaggedRecord record;
        for (const auto& field : fields)
            record.set(zstring(field.first), zstring(field.second));
        book.records().append(record);
    }
    zstring message;
    ASSERT_TRUE(SaveNewBook(book, message)) << message.str();
}

LibraryIndex::Outcome SearchLibrary::Update(const std::set<std::string>& rebuild, unsigned group)
{
    LibraryIndex::Options options;
    options.group = group;
    // Progress is ignored; rebuild names shards to make again, as TakeDamaged returns them.
    return index_.Update(options, [](const LibraryIndex::Progress&) {}, nullptr, rebuild);
}

LibraryResults SearchLibrary::Results(const std::string& query)
{
    LibraryResults results;
    zstring message;
    // Both the return value and the message are dropped, so a refused query gives empty results
    // here.
    search_.Find(query, 100, results, message);
    return results;
}

std::vector<std::string> SearchLibrary::Find(const std::string& query, unsigned limit)
{
    LibraryResults results;
    zstring message;
    // A refused query becomes a single entry, "!" followed by the message, which the tests compare
    // against directly.
    if (!search_.Find(query, limit, results, message))
        return {"!" + message.str()};
    std::vector<std::string> titles;
    for (const LibraryHit& hit : results.hits)
        titles.push_back(hit.title.str());
    return titles;
}

Fields recipe(const std::string& title, const std::string& content)
{
    return {{"TITLE", title}, {"CONTENT", content}};
}
