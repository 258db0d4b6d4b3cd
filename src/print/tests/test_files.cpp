/*
 * Collects the names of the files listed in the temporary directory into a sorted set; an
 * unreadable directory gives an empty set.
 */
#include "test_files.h"

#include "file.h"

#include <fstream>
#include <iterator>

std::set<std::string> temporary_files()
{
    std::set<std::string> names;
    Array<File> files;
    Directory directory;
    if (directory.set_path(temporary_directory()))
        directory.list_files(files);
    for (const File& file : files)
        names.insert(file.name().str());
    return names;
}
