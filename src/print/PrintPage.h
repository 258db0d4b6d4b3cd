// Sends a recipe, or a cookbook, to the external print driver.
#pragma once

#include "CookbookSource.h"
#include "IpcPrintJob.h"
#include "PrintDriverRunner.h"
#include "RecipePrinter.h"
#include "name_tagged_record.h"
#include "zstring.h"

#include <QString>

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

// What PrintRecord has the driver print of the shown recipe.
PrintRequest RecipePrintPreview(const NameTaggedRecord& shown);

// Prints the recipes as a cookbook: writes them into a fresh private cookbook
// request and runs the print driver with it as PrintPage does, waiting until
// it ends; the driver lays the cookbook out after its print dialog. The
// recipes are read while the request is written, and not after.
bool PrintCookbook(const CookbookSource& recipes, const QString& title, int icon_number, PrintDriverRunner& runner,
                   const zstring& program_dir, zstring& error);
