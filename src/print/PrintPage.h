// Sends a recipe to the external print driver.
#pragma once

#include "IpcPrintJob.h"
#include "PrintDriverRunner.h"
#include "name_tagged_record.h"
#include "zstring.h"

// Where the print driver lives under the program directory.
zstring print_driver_path(const zstring& program_dir);

// Writes the job's record into a fresh private request file and runs the print
// driver with that file's path as its one argument, waiting until it ends. On
// failure, error holds the text to show after "Unable to print. ". The request
// file is the driver's once it has run; it is deleted here only when the
// driver could not be run.
bool PrintPage(const IpcPrintJob& job, PrintDriverRunner& runner, const zstring& program_dir,
               zstring& error);

// Prints the shown recipe: a job holding a copy of the record, its CONTENT
// turned into wrapped plain text, then PrintPage. The shown record is not
// changed.
bool PrintRecord(const NameTaggedRecord& shown, PrintDriverRunner& runner,
                 const zstring& program_dir, zstring& error);
