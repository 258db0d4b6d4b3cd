// The window while the index of the synthetic library (10 books of 50,000
// recipes) is made from nothing in the background, after Find in Library
// (Ctrl+Shift+F): for half a minute of the indexing, the longest stretch the
// window's thread is busy (one pass of the event loop; see event_passes.h),
// by the clock and by its processor time, against the median time of one
// query of the library (the same queries as bench_library_search, on the
// index it leaves beside the library). Before that, for comparison, the longest
// pass over ten seconds of the window left alone with nothing to index: the
// floor other programs on the machine set. The window's answer to the
// command itself, until the panel is drawn, is timed apart (opening_ms): it
// is the same whether or not there is anything to index. Goal:
// stretch_to_query <= 0.1.
// Usage: bench_library_window [benchmark flags] BOOK (the library is written
// beside BOOK when missing)
#include "LibraryIndex.h"
#include "event_passes.h"
#include "LibrarySearch.h"
#include "ProgramWindow.h"
#include "synthetic_library_folder.h"
#include "window_seams.h"

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Notes the first time a widget is painted.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(QWidget& widget) { widget.installEventFilter(this); }
    bool painted() const { return painted_; }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        painted_ = painted_ || event->type() == QEvent::Paint;
        return false;
    }

private:
    bool painted_ = false;
};

constexpr double watched_seconds = 30;
constexpr double idle_seconds = 10;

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
        EventPasses().run(1);
        // For comparison, the window left alone, with nothing to index.
        EventPasses idle;
        idle.run(idle_seconds);
        FirstPaint panel(*program.window.findChild<QWidget*>("LibrarySearchPanel"));
        program.window.findChild<QAction*>("actFindInLibrary")->trigger();
        EventPasses opening;
        opening.run(5, [&] { return panel.painted(); });
        EventPasses indexing;
        indexing.run(watched_seconds);
        const EventPasses::Longest& longest = indexing.longest();
        state.counters["idle_longest_ms"] = idle.longest().wall * 1e3;
        state.counters["idle_longest_cpu_ms"] = idle.longest().cpu * 1e3;
        state.counters["longest_cpu_at_s"] = longest.cpu_at;
        state.counters["opening_ms"] = opening.longest().wall * 1e3;
        state.counters["opening_cpu_ms"] = opening.longest().cpu * 1e3;
        state.SetIterationTime(longest.wall);
        state.counters["progress_shown"] = program.window.status_message().contains("Indexing the library");
        state.counters["longest_ms"] = longest.wall * 1e3;
        state.counters["longest_cpu_ms"] = longest.cpu * 1e3;
        state.counters["query_ms"] = query * 1e3;
        state.counters["stretch_to_query"] = longest.wall / query;
        state.counters["cpu_stretch_to_query"] = longest.cpu / query;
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
