// Helpers of the fuzz targets whose readers take a file, as an import does.
#pragma once

#include "file.h"
#include "name_tagged_record.h"
#include "text_encoding.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <stdlib.h>
#include <sys/stat.h>

// Replaces the file with the input.
inline void write_fuzz_file(const std::string& path, const std::uint8_t* data, std::size_t size)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// The input written to one private temporary file, the same for every run.
inline File fuzz_input_file(const std::uint8_t* data, std::size_t size)
{
    static const zstring path = temporary_file_name();
    if (path.empty())
        std::abort();
    write_fuzz_file(path.str(), data, size);
    return File(path);
}

// A private folder made once per run and removed at its end, for targets
// whose readers look for files by name. In memory where the system has such
// a place, as the saves they make wait for the disk on every run.
inline const std::string& fuzz_folder()
{
    struct Folder {
        Folder()
        {
            struct stat st;
            const bool in_memory = ::stat("/dev/shm", &st) == 0 && S_ISDIR(st.st_mode);
            path = (in_memory ? std::string("/dev/shm") : temporary_directory().str()) + "/fuzz-XXXXXX";
            if (path.front() != '/' || !::mkdtemp(&path[0]))
                std::abort();
        }
        ~Folder() { std::filesystem::remove_all(path); }
        std::string path;
    };
    static const Folder folder;
    return folder.path;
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
// `also` besides check_recipe_record. Only a reader of archives may refuse
// to open an input (one that is no archive).
template <class Reader, class Check>
void check_every_record(Reader& reader, const std::uint8_t* data, std::size_t size, Check also,
                        bool may_refuse = false)
{
    zstring message;
    if (!reader.open(fuzz_input_file(data, size), message)) {
        if (may_refuse)
            return;
        std::abort();
    }
    SafeNameTaggedRecord record;
    while (reader.next(record)) {
        check_recipe_record(record);
        also(record);
    }
}

// Readers of XML and JSON give UTF-8, whatever the input held.
inline void check_utf8_record(const NameTaggedRecord& record)
{
    for (const char* field : {"TITLE", "CONTENT"}) {
        zstring value;
        record.get(field, value);
        if (!is_valid_utf8(value.str()))
            std::abort();
    }
}

// A reader of a recipe manager's export over any bytes: every record
// checked, in UTF-8 when `utf8`, and its progress within the input.
template <class Reader>
int fuzz_export_reader(const std::uint8_t* data, std::size_t size, bool utf8, bool may_refuse = false)
{
    Reader reader;
    check_every_record(
        reader, data, size,
        [&](const NameTaggedRecord& record) {
            if (utf8)
                check_utf8_record(record);
            if (reader.bytes_read() > reader.total_bytes())
                std::abort();
        },
        may_refuse);
    return 0;
}
