// Library books whose marks name their own records, so that marks beside
// other records show, for the tests of the commands that rewrite books.
#pragma once

#include "Common.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Record i has the title titles[i] and the content "body i;", padded with
// `padding` bytes; its mark holds FOR = "body i;".
inline void save_marked_book(const std::string& path, const std::vector<std::string>& titles, std::size_t padding = 0)
{
    BookDatabase book;
    for (unsigned i = 0; i < titles.size(); ++i) {
        const std::string body = "body " + std::to_string(i) + ";";
        NameTaggedRecord record;
        record.set("TITLE", zstring(titles[i]));
        record.set("CONTENT", zstring(body + std::string(padding, '.')));
        book.records().append(record);
        book.SetMark(i, "FOR", zstring(body));
    }
    File file{zstring(path)};
    ASSERT_TRUE(book.Save(file));
}

// One row per record of the book on disk: its title, "/", then "own" when
// its mark is its own, "-" without a mark, or the other record's body.
inline std::vector<std::string> marked_rows(const std::string& path)
{
    BookDatabase book;
    File file{zstring(path)};
    EXPECT_TRUE(book.Load(file)) << path;
    std::vector<std::string> rows;
    for (unsigned i = 0; i < book.record_count(); ++i) {
        zstring title;
        zstring content;
        zstring mark;
        book.record(i).get("TITLE", title);
        book.record(i).get("CONTENT", content);
        const bool marked = book.record_marks()[i].get("FOR", mark) >= 0;
        const std::string own = content.str().substr(0, mark.length());
        rows.push_back(title.str() + "/" + (!marked ? "-" : mark.str() == own && !mark.empty() ? "own" : mark.str()));
    }
    return rows;
}
