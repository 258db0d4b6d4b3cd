// Whole-file reading and writing for the library's small text files (side
// files and the options file).
#pragma once

#include "atomic_file.h"
#include "name_tagged_record.h"
#include "zstring.h"

#include <string>

// Replaces the record with what the file holds; a missing file leaves it
// empty, a damaged one keeps the fields read before the damage.
void read_record_file(const zstring& path, NameTaggedRecord& record);
// The record's stream form, as the file holds it.
std::string record_file_bytes(const NameTaggedRecord& record);
// Replaces the file with the record's stream form; the old file stays whole
// when this returns false.
bool write_record_file(const zstring& path, const NameTaggedRecord& record,
                       AtomicFile::Access access = AtomicFile::Access::usual);
