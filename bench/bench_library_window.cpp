// The window while the index of the synthetic library (10 books of 50,000
// recipes) is made from nothing in the background, after Find in Library
// (Ctrl+Shift+F): for half a minute of the indexing, the longest stretch the
// window's thread is busy (one pass of the event loop), by the clock and by
// its processor time, against the median time of one query of the library
// (the same queries as bench_library_search, on the index it leaves
// beside the library). Before that, for comparison, the longest pass over
// ten seconds of the window left alone with nothing to index. Goal:
// stretch_to_query <= 0.1 (cpu_stretch_to_query where other programs
// share the processors).
// Usage: bench_library_window [benchmark flags] BOOK (the library is written
// beside BOOK when missing)
#include "LibraryIndex.h"
#include "LibrarySearch.h"
#include "ProgramWindow.h"
#include "synthetic_library_folder.h"
#include "window_seams.h"

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

#include <time.h>

namespace fs = std::filesystem;

namespace {

constexpr double watched_seconds = 30;
constexpr double idle_seconds = 10;

double clock_seconds(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The longest pass of the event loop over some seconds, by the clock and
// by the window's thread's processor time, and when the latter came.
struct Longest {
    double wall = 0;
    double cpu = 0;
    double cpu_at = 0;
};

Longest watch(double seconds)
{
    Longest longest;
    const double start = clock_seconds(CLOCK_MONOTONIC);
    while (clock_seconds(CLOCK_MONOTONIC) < start + seconds) {
        const double wall = clock_seconds(CLOCK_MONOTONIC);
        const double cpu = clock_seconds(CLOCK_THREAD_CPUTIME_ID);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        const double cpu_spent = clock_seconds(CLOCK_THREAD_CPUTIME_ID) - cpu;
        longest.wall = std::max(longest.wall, clock_seconds(CLOCK_MONOTONIC) - wall);
        if (cpu_spent > longest.cpu) {
            longest.cpu = cpu_spent;
            longest.cpu_at = wall - start;
        }
    }
    return longest;
}

double median_query_seconds(const fs::path& library)
{
    LibraryIndex index(zstring(library.string()), (library.parent_path() / "bench-index").string());
    index.Update(LibraryIndex::Options(), [](const LibraryIndex::Progress&) {});
    LibrarySearch search(index);
    std::vector<double> times;
    for (const char* query : {"butter", "garlic", "butter garlic", "chicken", "lemon chicken", "tomatoes basil",
                              "butter garlic onions", "olive oil", "apple pie", "roasted potatoes thyme"})
        for (int run = 0; run < 5; ++run) {
            LibraryResults results;
            zstring message;
            const double start = clock_seconds(CLOCK_MONOTONIC);
            search.Find(query, 100, results, message);
            times.push_back(clock_seconds(CLOCK_MONOTONIC) - start);
        }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void window_while_indexing(benchmark::State& state, const fs::path* library)
{
    const double query = median_query_seconds(*library);
    const fs::path program_dir = library->parent_path();
    for (auto _ : state) {
        fs::remove_all(ProgramIndexFolder(zstring(program_dir.string())));
        NoPrompts prompts;
        NoShell shell;
        NoPrinter printer;
        ProgramWindow program(prompts, shell, printer, zstring(program_dir.string()));
        program.window.show();
        // The window's first drawing is over before the watch begins.
        watch(1);
        // For comparison, the window left alone, with nothing to index.
        const Longest idle = watch(idle_seconds);
        program.window.findChild<QAction*>("actFindInLibrary")->trigger();
        const Longest indexing = watch(watched_seconds);
        const double longest_wall = indexing.wall;
        const double longest_cpu = indexing.cpu;
        state.counters["idle_longest_ms"] = idle.wall * 1e3;
        state.counters["idle_longest_cpu_ms"] = idle.cpu * 1e3;
        state.counters["longest_cpu_at_s"] = indexing.cpu_at;
        state.SetIterationTime(longest_wall);
        state.counters["progress_shown"] = program.window.status_message().contains("Indexing the library");
        state.counters["longest_ms"] = longest_wall * 1e3;
        state.counters["longest_cpu_ms"] = longest_cpu * 1e3;
        state.counters["query_ms"] = query * 1e3;
        state.counters["stretch_to_query"] = longest_wall / query;
        state.counters["cpu_stretch_to_query"] = longest_cpu / query;
    }
    fs::remove_all(ProgramIndexFolder(zstring(program_dir.string())));
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_library_window [benchmark flags] BOOK\n");
        return 2;
    }
    static fs::path library;
    if (!synthetic_library_folder(argv[1], library))
        return 1;
    benchmark::RegisterBenchmark("library/window_while_indexing", window_while_indexing, &library)
        ->UseManualTime()
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
