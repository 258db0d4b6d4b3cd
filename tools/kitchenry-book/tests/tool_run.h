// Runs kitchenry-book as the program people run.
#pragma once

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <string>

// exit_code is -1 when the process did not exit normally, for example after a crash or a kill.
struct ToolRun {
    int exit_code;
    std::string out;
    std::string err;
};

inline ToolRun run_tool(const QStringList& arguments,
                       const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(KITCHENRY_BOOK_PROGRAM, arguments);
    // Waits up to 60 seconds. Both output streams are read only after that, in full.
    process.waitForFinished(60000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput().toStdString(), process.readAllStandardError().toStdString()};
}

// Failed: one line on stderr, and nothing on stdout.
inline void expect_one_error_line(const ToolRun& run, const std::string& what)
{
    EXPECT_EQ(run.exit_code, 1) << what;
    EXPECT_TRUE(run.out.empty()) << what;
    ASSERT_FALSE(run.err.empty()) << what;
    // The first newline must be the last character, so stderr holds exactly one line that ends
    // with a newline.
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << what << ": " << run.err;
}
