#include "Common.h"

#include "record_file.h"

ProgramOptions::ProgramOptions(const zstring& program_dir)
    : path_(program_dir + "/_optiond.dat")
{
    if (valid_file_name(path_, true))
        read_record_file(path_, options_);
}

ProgramOptions::~ProgramOptions()
{
    Save();
}

bool ProgramOptions::Save()
{
    return valid_file_name(path_, true) && write_record_file(path_, options_);
}
