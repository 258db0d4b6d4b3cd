/*
 * Tests PrintRecord and PrintCookbook with a runner that records its call instead of starting a
 * program. They check the driver path, and that the request file lies in the temporary directory
 * with mode 0600. They also check what the request held when the driver ran, the error text for
 * each outcome, and whether the request file outlives the call. The last two tests check that
 * nothing runs when the private temporary directory is refused or the request cannot be written.
 */
#include "BookRecipes.h"
#include "CookbookRequest.h"
#include "PrintPage.h"
#include "file.h"
#include "memory_stream.h"
#include "safe_file.h"
#include "scoped_environment.h"
#include "test_files.h"
#include "text_files.h"

#include <QTemporaryDir>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <fstream>

#include <csignal>

#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// Stands in for the driver: notes how it was run and what the request file
// held at that moment, then answers as told.
class RecordingRunner : public PrintDriverRunner {
public:
    // By default run reports a normal exit with code 0, the one answer that counts as printed.
    Result answer{Outcome::finished, 0};
    int calls = 0;
    zstring program;
    zstring argument;
    // Filled during run, because after any run that fails PrintPage deletes the file, so reading
    // it later could find nothing.
    std::string request;
    // Only the permission bits are kept, so the value compares directly with 0600.
    mode_t request_mode = 0;

    Result run(const zstring& p, const zstring& a) override
    {
        ++calls;
        program = p;
        argument = a;
        request = read_text(a.str());
        struct stat st;
        if (::stat(a.c_str(), &st) == 0)
            request_mode = st.st_mode & 0777;
        return answer;
    }
};

// Three fields, so the request shows that field order is kept. CONTENT holds a tag, so the request
// shows whether the text was prepared for print.
NameTaggedRecord soup()
{
    NameTaggedRecord record;
    record.set("TITLE", "Soup");
    record.set("CONTENT", "Hot<br>water");
    record.set("SOURCE", "Gran");
    return record;
}

TEST(PrintRecord, RunsDriverWithPrivateRequestHoldingPrintText)
{
    RecordingRunner runner;
    const NameTaggedRecord shown = soup();
    zstring error;
    ASSERT_TRUE(PrintRecord(shown, runner, "/opt/My Kitchen", error)) << error.c_str();

    EXPECT_EQ(runner.calls, 1);
    // The driver path is the program directory plus VCL_Printer/VCLP.EXE, with the space in the
    // directory kept as it stands.
    EXPECT_EQ(runner.program.str(), "/opt/My Kitchen/VCL_Printer/VCLP.EXE");
    // A match at position 0 means the argument starts with the temporary directory's path.
    EXPECT_EQ(runner.argument.find(temporary_directory() + "/"), 0u) << runner.argument.c_str();
    // The serialized request holds the job's prepared copy: "<br>" has become a line feed, while
    // TITLE and SOURCE are unchanged and keep their order.
    EXPECT_EQ(runner.request, "6 5 TITLE4 Soup7 CONTENT9 Hot\nwater6 SOURCE4 Gran");
    EXPECT_EQ(runner.request_mode, 0600u);

    // The shown record is the book's; only the job's copy is prepared.
    zstring content;
    shown.get("CONTENT", content);
    EXPECT_EQ(content.str(), "Hot<br>water");

    // Once the driver has run, the request is its to delete.
    EXPECT_TRUE(file_exists(runner.argument));
    // The test acts as the driver here, so it removes the request itself.
    delete_file(runner.argument);
}

// A driver that started and exited with code 1 is a print failure but keeps its request file.
// Every outcome other than finished leaves no request file.
TEST(PrintRecord, ReportsEachDriverOutcome)
{
    using Outcome = PrintDriverRunner::Outcome;
    const struct {
        Outcome outcome;
        int exit_code;
        bool printed;
        const char* error;
        bool request_kept;
    } cases[] = {
        {Outcome::finished, 0, true, "", true},
        {Outcome::finished, 1, false, "Print failure.", true},
        {Outcome::missing, -1, false, "Unable to locate print driver. Please re-install.", false},
        {Outcome::not_executable, -1, false, "Print driver corrupt. Please re-install.", false},
        {Outcome::no_resources, -1, false, "Unable to load print driver. -Out of memory.", false},
        {Outcome::failed, -1, false, "Print failure.", false},
    };
    for (const auto& c : cases) {
        RecordingRunner runner;
        runner.answer = {c.outcome, c.exit_code};
        zstring error;
        // Each case prints a fresh record, so no case sees changes made by an earlier one.
        EXPECT_EQ(PrintRecord(soup(), runner, "/opt/kitchenry", error), c.printed) << c.error;
        EXPECT_EQ(error.str(), c.error);
        EXPECT_EQ(file_exists(runner.argument), c.request_kept) << c.error;
        delete_file(runner.argument);
    }
}

// The selection {1, 0} gives Toast first, as record 0 of the request shows. Soup keeps its raw
// HTML.
TEST(PrintCookbook, RunsDriverWithPrivateCookbookRequest)
{
    SafeFile book;
    book.records().append(soup());
    NameTaggedRecord toast;
    toast.set("TITLE", "Toast");
    book.records().append(toast);

    // The request is written whether or not the driver starts. Its contents are checked in both
    // cases from what the runner read.
    for (const bool started : {true, false}) {
        RecordingRunner runner;
        if (!started)
            runner.answer = {PrintDriverRunner::Outcome::missing, -1};
        zstring error;
        EXPECT_EQ(PrintCookbook(BookRecipes(book, {1, 0}), "Lunch", 7, runner, "/opt/kitchenry", error), started);
        EXPECT_EQ(runner.program.str(), "/opt/kitchenry/VCL_Printer/VCLP.EXE");
        EXPECT_EQ(runner.request_mode, 0600u);
        EXPECT_EQ(file_exists(runner.argument), started) << "the driver's to delete once it ran";
        delete_file(runner.argument);

        // A cookbook request opens with a marker record. CookbookRequest then reads its title,
        // icon number and recipes from that record and the rest of the stream.
        MemoryInputStream in(runner.request.data(), runner.request.size());
        NameTaggedRecord first;
        first.read(in);
        ASSERT_TRUE(is_cookbook_request(first));
        CookbookRequest request;
        ASSERT_TRUE(request.read(first, in));
        EXPECT_EQ(request.title(), "Lunch");
        EXPECT_EQ(request.icon_number(), 7);
        ASSERT_EQ(request.count(), 2u);
        std::string_view value;
        ASSERT_TRUE(request.record(0).value("TITLE", value));
        EXPECT_EQ(value, "Toast");
        ASSERT_TRUE(request.record(1).value("CONTENT", value));
        EXPECT_EQ(value, "Hot<br>water") << "the page as it is, laid out by the driver";
    }
}

TEST(PrintRecord, RefusedTemporaryDirectoryRunsNothing)
{
    // A plain file where the private temporary directory belongs.
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    const QByteArray base = runtime.path().toLocal8Bit();
    // The file takes the name the private temporary directory would have under XDG_RUNTIME_DIR, so
    // it cannot be used as that directory.
    std::ofstream(base.toStdString() + "/" + program_file_name().str() + ".tmp") << "not a directory";

    RecordingRunner runner;
    zstring error;
    bool printed = false;
    {
        // Scoped, so the environment is restored before the expectations run.
        ScopedEnvironment runtime_dir("XDG_RUNTIME_DIR", base);
        printed = PrintRecord(soup(), runner, "/opt/kitchenry", error);
    }

    EXPECT_FALSE(printed);
    EXPECT_EQ(error.str(), "Invalid temp file name.");
    EXPECT_EQ(runner.calls, 0);
}

TEST(PrintRecord, RequestThatCannotBeWrittenIsNotSent)
{
    // No file may grow past zero bytes: the request cannot be written.
    const std::set<std::string> before = temporary_files();
    struct rlimit saved;
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Ignoring SIGXFSZ makes a write past the size limit fail with an error instead of ending the
    // test process.
    const auto saved_handler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit none = saved;
    none.rlim_cur = 0;
    // A file size limit of zero makes every write of the request fail.
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &none), 0);
    RecordingRunner runner;
    zstring error;
    const bool printed = PrintRecord(soup(), runner, "/opt/kitchenry", error);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, saved_handler);

    EXPECT_FALSE(printed);
    EXPECT_EQ(error.str(), "Print failure.");
    EXPECT_EQ(runner.calls, 0);
    // Comparing the temporary files before and after shows that the partly written request was
    // removed.
    EXPECT_EQ(temporary_files(), before);
}

}  // namespace
