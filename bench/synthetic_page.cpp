/*
 * Writes the HTML recipe page for the import benchmarks and places files beside the benchmark
 * book. The page is built whole in memory from one seeded word sequence, 10,000 recipes in order,
 * and written in one atomic write. convert_page_alone then runs the converter over it and counts
 * the records.
 */
#include "synthetic_page.h"

#include "TovinConverter.h"
#include "file.h"
#include "synthetic_words.h"

namespace {

// One recipe of about 2 KB in the layout the converter reads: a bold title,
// bold sub-headings with a colon, line breaks, entities and inline markup.
void append_recipe(std::string& page, unsigned index, SyntheticWords& words)
{
    // The index keeps titles distinct even when the two drawn words repeat.
    page += "<B>Recipe " + std::to_string(index) + " " + words.next() + " " + words.next() + "</B><BR>\r\n";
    page += "<B>Serves:</B> 4<BR>\r\n\r\n<B>Ingredients:</B><BR>\r\n";
    for (int line = 0; line < 14; ++line) {
        page += std::to_string(line + 1) + " cup ";
        page += words.next();
        page += " &amp; ";
        page += words.next();
        page += "<BR>\r\n";
    }
    page += "\r\n<b class=\"step\">Method:</b><BR>\r\n";
    for (int line = 0; line < 18; ++line) {
        for (int word = 0; word < 8; ++word) {
            // The fourth word of every method line is italic, so each line carries inline markup.
            page += word == 3 ? "<i>" : "";
            page += words.next();
            page += word == 3 ? "</i> " : " ";
        }
        page += "&nbsp;until done.<BR>\r\n";
    }
    page += "\r\n";
}

}  // namespace

bool write_synthetic_page(const std::string& path)
{
    // With a fixed seed and list, the order of draws in append_recipe is part of the page's bytes.
    SyntheticWords words(utf8_recipe_words, 20261213);
    std::string page = "<HTML><HEAD><TITLE>Synthetic recipes</TITLE></HEAD><BODY>\r\n";
    for (unsigned i = 0; i < synthetic_page_recipe_count; ++i)
        append_recipe(page, i, words);
    page += "</BODY></HTML>\r\n";
    return write_file_atomically(path.c_str(), page);
}

std::string beside_book(const std::string& book, const char* name)
{
    // With no slash the book is taken to be in the current folder. "book.db" gives "./name", and
    // "/a/book.db" gives "/a/name".
    const std::size_t slash = book.find_last_of('/');
    return (slash == std::string::npos ? std::string(".") : book.substr(0, slash)) + "/" + name;
}

std::string synthetic_page_path(const std::string& book)
{
    return beside_book(book, "synthetic_recipes.html");
}

unsigned convert_page_alone(const std::string& path)
{
    TovinConverter converter;
    zstring message;
    // A page that cannot be opened gives 0, the same as a page with no records.
    if (!converter.open_input(File(path.c_str()), message))
        return 0;
    SafeNameTaggedRecord record;
    zstring scratch;
    unsigned count = 0;
    // The record and scratch are reused on each read; only the count is kept.
    while (converter.read_record(record, scratch))
        ++count;
    return count;
}
