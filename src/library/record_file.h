// Whole-file reading and writing for the library's small text files (side
// files and the options file).
#pragma once

#include "name_tagged_record.h"
#include "zstring.h"

#include <string>

// Replaces the record with what the file holds; a missing file leaves it
// empty, a damaged one keeps the fields read before the damage.
void read_record_file(const zstring& path, NameTaggedRecord& record);
// Replaces the file with the record's stream form; the old file stays whole
// when this returns false.
bool write_record_file(const zstring& path, const NameTaggedRecord& record);
