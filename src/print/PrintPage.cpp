/*
 * Hands print work to the external print driver. Each entry point supplies a writer for the
 * request's content. send_request puts it in a fresh private temporary file and runs the driver on
 * that file's path. Any failure leaves a message in error. Record printing prepares a copy of the
 * shown record first. The preview prepares the record the same way but returns a request instead
 * of running anything.
 */
#include "PrintPage.h"

#include "CookbookRequest.h"
#include "PrintText.h"
#include "file.h"

#include <fstream>
#include <functional>

namespace {

const char* start_failure_text(PrintDriverRunner::Outcome outcome)
{
    // Only the three start failures have their own text; every other outcome shares the general
    // one.
    switch (outcome) {
    case PrintDriverRunner::Outcome::missing:
        return "Unable to locate print driver. Please re-install.";
    case PrintDriverRunner::Outcome::not_executable:
        return "Print driver corrupt. Please re-install.";
    case PrintDriverRunner::Outcome::no_resources:
        return "Unable to load print driver. -Out of memory.";
    case PrintDriverRunner::Outcome::finished:
    case PrintDriverRunner::Outcome::failed:
        break;
    }
    return "Print failure.";
}

}  // namespace

zstring print_driver_path(const zstring& program_dir)
{
    return program_dir + "/VCL_Printer/VCLP.EXE";
}

namespace {

// Writes a fresh private request file with write and runs the print driver
// with its path, as PrintPage describes.
bool send_request(const std::function<bool(std::ostream&)>& write, PrintDriverRunner& runner,
                  const zstring& program_dir, zstring& error)
{
    // The fresh file already exists, private to this user; the File must take
    // its name unchanged or it would write somewhere else.
    const zstring name = temporary_file_name();
    File request(name);
    // An empty name, or one the File changed, means the request could go elsewhere. The fresh file
    // is deleted and nothing is sent.
    if (name.empty() || request.name() != name) {
        delete_file(name);
        error = "Invalid temp file name.";
        return false;
    }

    std::fstream& out = request.open(std::ios::out | std::ios::trunc);
    bool written = write(out);
    out.close();
    // Both the writer's answer and the stream's state after closing must be good, or a short
    // request could pass.
    written = written && stream_ok(out);
    request.close();
    // A cut-off request would print part of the recipe as if it were all.
    if (!written) {
        delete_file(name);
        error = "Print failure.";
        return false;
    }

    const PrintDriverRunner::Result result = runner.run(print_driver_path(program_dir), name);
    // Once the driver has run to its end, the request file is not deleted here, whatever its exit
    // code. A non-zero exit gives the general failure text.
    if (result.outcome == PrintDriverRunner::Outcome::finished) {
        if (result.exit_code == 0)
            return true;
        error = "Print failure.";
        return false;
    }
    // The driver never ran to its end, so the file it was meant to read is removed.
    delete_file(name);
    error = start_failure_text(result.outcome);
    return false;
}

}  // namespace

bool PrintPage(const IpcPrintJob& job, PrintDriverRunner& runner, const zstring& program_dir,
               zstring& error)
{
    return send_request([&job](std::ostream& out) { return job.write(out); }, runner, program_dir, error);
}

bool PrintCookbook(const CookbookSource& recipes, const QString& title, int icon_number, PrintDriverRunner& runner,
                   const zstring& program_dir, zstring& error)
{
    return send_request(
        [&](std::ostream& out) {
            // The cookbook request carries today's date.
            return write_cookbook_request(out, recipes, title, icon_number, QDate::currentDate());
        },
        runner, program_dir, error);
}

PrintRequest RecipePrintPreview(const NameTaggedRecord& shown)
{
    // A copy is prepared, so the shown record itself is not changed for print.
    NameTaggedRecord prepared(shown);
    PrepareRecordForPrint(prepared);
    return RecipePrintRequest(prepared);
}

bool PrintRecord(const NameTaggedRecord& shown, PrintDriverRunner& runner,
                 const zstring& program_dir, zstring& error)
{
    // The job holds its own copy of the record, and only that copy is prepared.
    IpcPrintJob job(shown);
    PrepareRecordForPrint(job.record());
    return PrintPage(job, runner, program_dir, error);
}
