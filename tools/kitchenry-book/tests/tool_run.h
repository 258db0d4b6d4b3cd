// Runs kitchenry-book as the program people run.
#pragma once

#include <QProcess>
#include <QStringList>

#include <string>

struct ToolRun {
    int exit_code;
    std::string out;
    std::string err;
};

inline ToolRun run_tool(const QStringList& arguments)
{
    QProcess process;
    process.start(KITCHENRY_BOOK_PROGRAM, arguments);
    process.waitForFinished(60000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput().toStdString(), process.readAllStandardError().toStdString()};
}
