/*
 * Runs ProcessPrintDriverRunner against shell-script drivers written into a temporary program
 * directory whose path contains a space. A QCoreApplication exists, so the event-loop wait is the
 * one exercised. The tests check that the request reaches the driver as its single argument, and
 * the error text and leftover request file for each way a driver can fail. They also check a
 * directory standing where the driver belongs, and how start_failure reads the system's error
 * texts.
 */
#include "PrintPage.h"
#include "ProcessPrintDriverRunner.h"
#include "file.h"
#include "test_files.h"
#include "text_files.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

#include <sys/stat.h>

namespace {

// A program directory with a space in its path, where each test puts its own
// VCL_Printer/VCLP.EXE.
class RealDriver : public ::testing::Test {
protected:
    // QCoreApplication needs argc and argv to stay valid for its whole life, hence the statics.
    static void SetUpTestSuite()
    {
        // The runner waits in an event loop when there is an application.
        static int argc = 1;
        static char name[] = "process_runner_test";
        static char* argv[] = {name, nullptr};
        app_ = std::make_unique<QCoreApplication>(argc, argv);
    }
    // The application is destroyed before the suite's static storage goes away.
    static void TearDownTestSuite() { app_.reset(); }

    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        ASSERT_TRUE(QDir(dir_.path()).mkpath("VCL_Printer"));
    }

    zstring program_dir() const { return zstring(dir_.path().toStdString()); }
    std::string driver() const { return print_driver_path(program_dir()).str(); }

    // The mode decides whether the script may be executed; a driver without the execute bit is one
    // of the failure cases.
    void put_driver(const char* text, mode_t mode) const
    {
        std::ofstream(driver(), std::ios::binary) << text;
        ASSERT_EQ(::chmod(driver().c_str(), mode), 0);
    }

    static NameTaggedRecord recipe()
    {
        NameTaggedRecord record;
        record.set("TITLE", "Toast");
        record.set("CONTENT", "Bread<p>Heat");
        return record;
    }

    // QTemporaryDir fills in the XXXXXX. The space tests that the paths reach the process as whole
    // arguments.
    QTemporaryDir dir_{QDir::tempPath() + "/print driver XXXXXX"};
    static std::unique_ptr<QCoreApplication> app_;
};

std::unique_ptr<QCoreApplication> RealDriver::app_;

TEST_F(RealDriver, HandsRequestFileAsItsOneArgument)
{
    // The script exits with 3 unless it got exactly one argument. It moves the request aside,
    // which proves it could open it and keeps it for reading after the call.
    put_driver("#!/bin/sh\n[ $# -eq 1 ] || exit 3\nmv \"$1\" \"$(dirname \"$0\")/received\"\n", 0755);
    ProcessPrintDriverRunner runner;
    zstring error;
    ASSERT_TRUE(PrintRecord(recipe(), runner, program_dir(), error)) << error.c_str();
    // The received request holds the prepared CONTENT: "<p>" has become a line feed.
    EXPECT_EQ(read_text(dir_.path().toStdString() + "/VCL_Printer/received"),
              "4 5 TITLE5 Toast7 CONTENT10 Bread\nHeat");
}

TEST_F(RealDriver, ReportsWhyTheDriverDidNotPrint)
{
    const struct {
        const char* name;
        const char* program;  // null: no driver there at all
        mode_t mode;
        const char* error;
        bool request_kept;
    } cases[] = {
        {"missing", nullptr, 0, "Unable to locate print driver. Please re-install.", false},
        {"no exec bit", "#!/bin/sh\nexit 0\n", 0644, "Print driver corrupt. Please re-install.", false},
        {"not a program", "print this\n", 0755, "Print driver corrupt. Please re-install.", false},
        {"exits 1", "#!/bin/sh\nexit 1\n", 0755, "Print failure.", true},
        {"crashes", "#!/bin/sh\nkill -9 $$\n", 0755, "Print failure.", false},
    };
    for (const auto& c : cases) {
        // Clears the previous case's driver; the "missing" case then has none.
        delete_file(zstring(driver()));
        if (c.program)
            put_driver(c.program, c.mode);
        // New files in the temporary directory, found by difference, are this case's leftover
        // request.
        const std::set<std::string> before = temporary_files();
        ProcessPrintDriverRunner runner;
        zstring error;
        EXPECT_FALSE(PrintRecord(recipe(), runner, program_dir(), error)) << c.name;
        EXPECT_EQ(error.str(), c.error) << c.name;

        std::set<std::string> left = temporary_files();
        for (const std::string& name : before)
            left.erase(name);
        EXPECT_EQ(left.size(), c.request_kept ? 1u : 0u) << c.name;
        // A kept request is removed, so the next case starts from the same set.
        for (const std::string& name : left)
            delete_file(zstring(name));
    }
}

TEST_F(RealDriver, DriverDirectoryInPlaceOfProgramIsCorrupt)
{
    // stat succeeds on the directory, but it is no regular file, so it counts as not executable.
    ASSERT_TRUE(QDir(dir_.path()).mkpath("VCL_Printer/VCLP.EXE"));
    EXPECT_EQ(ProcessPrintDriverRunner().run(zstring(driver()), "request").outcome,
              PrintDriverRunner::Outcome::not_executable);
}

TEST_F(RealDriver, StartFailureReadsTheSystemsReason)
{
    using Outcome = PrintDriverRunner::Outcome;
    // An executable driver exists, so the file checks pass and the error text alone decides. A
    // text without a system message falls through to failed.
    put_driver("#!/bin/sh\nexit 0\n", 0755);
    const struct {
        QString error_text;
        Outcome outcome;
    } cases[] = {
        {QStringLiteral("Resource error (fork failure): ") + QString::fromLocal8Bit(std::strerror(EAGAIN)),
         Outcome::no_resources},
        {QStringLiteral("execve: ") + QString::fromLocal8Bit(std::strerror(ENOMEM)), Outcome::no_resources},
        {QStringLiteral("execve: ") + QString::fromLocal8Bit(std::strerror(ENOEXEC)), Outcome::not_executable},
        {QStringLiteral("Process failed to start"), Outcome::failed},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProcessPrintDriverRunner::start_failure(zstring(driver()), c.error_text), c.outcome)
            << c.error_text.toStdString();
}

}  // namespace
