// Helpers of the fuzz targets whose readers take a file, as an import does.
#pragma once

#include "file.h"
#include "name_tagged_record.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>

// The input written to one private temporary file, the same for every run.
inline File fuzz_input_file(const std::uint8_t* data, std::size_t size)
{
    static const zstring path = temporary_file_name();
    if (path.empty())
        std::abort();
    std::ofstream(path.str(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return File(path);
}

// A recipe record as every reader of a recipe source must give it: a title
// without small ASCII letters, and a page whose only markup is the page
// builder's own tags, so that no text of the input was taken for markup.
inline void check_recipe_record(const NameTaggedRecord& record)
{
    zstring title, content;
    if (record.get("TITLE", title) < 0 || record.get("CONTENT", content) < 0)
        std::abort();
    for (unsigned i = 0; i < title.length(); ++i)
        if (title[i] >= 'a' && title[i] <= 'z')
            std::abort();
    static const char* const own_tags[] = {"<P>", "</P>", "<BR>", "<B>", "</B>", "<I>", "</I>"};
    const std::string& html = content.str();
    for (std::size_t at = html.find('<'); at != std::string::npos; at = html.find('<', at + 1)) {
        bool own = false;
        for (const char* tag : own_tags)
            own = own || html.compare(at, std::char_traits<char>::length(tag), tag) == 0;
        const char next = at + 1 < html.size() ? html[at + 1] : ' ';
        const bool starts_markup = (next >= 'a' && next <= 'z') || (next >= 'A' && next <= 'Z') || next == '/' ||
                                   next == '!' || next == '?';
        if (!own && starts_markup)
            std::abort();
    }
}

// Opens the reader on the input and checks every record it gives, with
// `also` besides check_recipe_record.
template <class Reader, class Check>
void check_every_record(Reader& reader, const std::uint8_t* data, std::size_t size, Check also)
{
    zstring message;
    if (!reader.open(fuzz_input_file(data, size), message))
        std::abort();
    SafeNameTaggedRecord record;
    while (reader.next(record)) {
        check_recipe_record(record);
        also(record);
    }
}
