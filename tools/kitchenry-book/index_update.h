// Bringing a library's index up to date from the command line, with a
// progress line on standard error.
#pragma once

#include "LibraryIndex.h"

#include <set>
#include <string>

// The index of the library folder, where ToolIndexFolder keeps it.
LibraryIndex ToolIndex(const std::string& library_dir);
// Indexes what changed; the progress line shows only when there is
// something to index. False with one line on stderr when a book could not
// be indexed.
bool UpdateIndex(const std::string& library_dir, LibraryIndex& index, LibraryIndex::Outcome& outcome,
                 const std::set<std::string>& rebuild = {});
