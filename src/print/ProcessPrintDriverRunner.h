// Runs the print driver as a child process.
#pragma once

#include "PrintDriverRunner.h"

#include <QString>

class ProcessPrintDriverRunner : public PrintDriverRunner {
public:
    // Waits without a time-out: the driver shows a print dialog for as long as
    // the user needs. With an application object, the wait runs a local event
    // loop that keeps windows painting but holds back user input until the
    // driver has ended, so nothing can be started twice meanwhile.
    Result run(const zstring& program, const zstring& argument) override;

    // Why a program could not be started, from a look at the file and the
    // process error text.
    static Outcome start_failure(const zstring& program, const QString& error_text);
};
