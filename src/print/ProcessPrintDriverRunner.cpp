/*
 * Runs the print driver through QProcess with the request path as its one argument and waits,
 * without a time-out, until it ends. When the program will not start, start_failure sorts the
 * reason: first by a stat of the program file, then by the system's error message at the end of
 * Qt's error text. A started driver counts as finished, with its exit code, only when it exits
 * normally. After a crash the Result is returned as default-constructed.
 */
#include "ProcessPrintDriverRunner.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QProcess>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Compares the text against strerror's message in the current locale, since the start error
// arrives only as text and not as an error number.
bool ends_with_error(const QString& text, int error_number)
{
    return text.endsWith(QString::fromLocal8Bit(std::strerror(error_number)));
}

// Without an application object there is no loop to run, so this falls back to a plain blocking
// wait.
void wait_for_end(QProcess& process)
{
    if (!QCoreApplication::instance()) {
        process.waitForFinished(-1);
        return;
    }
    QEventLoop loop;
    QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    // The process may already have ended before the connections were made, and its finished signal
    // would then never come; exec would wait forever.
    if (process.state() != QProcess::NotRunning)
        loop.exec(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace

PrintDriverRunner::Outcome ProcessPrintDriverRunner::start_failure(const zstring& program,
                                                                   const QString& error_text)
{
    // The file is looked at first: what the kernel said about it comes back
    // only as text.
    struct stat st;
    // A path that does not exist, or that runs through a non-directory, means the driver is
    // missing; any other stat error is a plain failure.
    if (::stat(program.c_str(), &st) != 0)
        return errno == ENOENT || errno == ENOTDIR ? Outcome::missing : Outcome::failed;
    // Running out of memory or processes is recognised from the error text, including Qt's own
    // "fork failure" wording.
    if (ends_with_error(error_text, ENOMEM) || ends_with_error(error_text, EAGAIN)
        || error_text.contains(QLatin1String("fork failure")))
        return Outcome::no_resources;
    // A directory, a file without the execute bit, or a file the system refuses to execute all
    // count as a damaged install.
    if (!S_ISREG(st.st_mode) || ::access(program.c_str(), X_OK) != 0
        || ends_with_error(error_text, ENOEXEC) || ends_with_error(error_text, EACCES))
        return Outcome::not_executable;
    return Outcome::failed;
}

PrintDriverRunner::Result ProcessPrintDriverRunner::run(const zstring& program,
                                                        const zstring& argument)
{
    QProcess process;
    process.setProgram(QFile::decodeName(program.c_str()));
    process.setArguments({QFile::decodeName(argument.c_str())});
    // The driver's output goes to this program's own stdout and stderr. Its input is the null
    // device, so it cannot read from ours.
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start();
    if (!process.waitForStarted(-1)) {
        Result result;
        result.outcome = start_failure(program, process.errorString());
        return result;
    }
    wait_for_end(process);
    // errorOccurred can end the local loop while the process still runs; this blocking wait makes
    // sure it has ended before its exit status is read.
    if (process.state() != QProcess::NotRunning)
        process.waitForFinished(-1);

    Result result;
    if (process.exitStatus() == QProcess::NormalExit) {
        result.outcome = Outcome::finished;
        result.exit_code = process.exitCode();
    }
    return result;
}
