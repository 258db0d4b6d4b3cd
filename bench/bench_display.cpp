// Showing one recipe in the record viewer of a real window (offscreen, the
// window's own page size), measured as the longest stretch the GUI thread is
// busy with it: laying the recipe out in the program's style, preparing the
// text and setHtml, a synchronous repaint, then each pass of the event loop
// until the viewer has nothing left to do. Three recipes, each shown after
// the start page:
//   2KB        an ordinary recipe, against the plain decoding of its
//              described page (bold title, then the stored page) that the
//              viewer once showed (now_to_today)
//   5MB        2,500 ordinary recipes in one
//   1MB_word   an ordinary recipe with a word of 1 MB in it
// Counters: longest_ms (the median over the iterations) and, for the large
// ones, to_2KB, their longest stretch over the 2 KB recipe's. Goal: to_2KB at
// most 20, now_to_today about 1. Times are the GUI thread's processor time,
// which a busy shared machine disturbs far less than the clock.
// Usage: bench_display [benchmark flags] [BOOK] (BOOK, which scripts/bench
// passes to every benchmark, is not used)
#include "RecipeView.h"
#include "RecordPage.h"
#include "RecordText.h"
#include "ProgramWindow.h"
#include "page_display.h"
#include "synthetic_book.h"
#include "window_seams.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <time.h>

namespace {

double thread_seconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

using Prepare = QString (*)(const NameTaggedRecord& recipe);

QString styled(const NameTaggedRecord& recipe)
{
    return page_display_text(RecipeViewPage(recipe.view(), {}));
}

QString described(const NameTaggedRecord& recipe)
{
    return display_text(RecordToHtml(recipe));
}

// The longest single step of showing the recipe, in seconds.
double longest_step(QTextBrowser& viewer, const NameTaggedRecord& page, Prepare prepare)
{
    viewer.setHtml(display_text(BuildWelcomePage()));
    QCoreApplication::processEvents();

    double longest = 0;
    auto timed = [&longest](auto&& step) {
        const double start = thread_seconds();
        step();
        const double seconds = thread_seconds() - start;
        longest = std::max(longest, seconds);
        return seconds;
    };
    timed([&] { viewer.setHtml(prepare(page)); });
    timed([&] { viewer.viewport()->repaint(); });
    // Whatever the viewer left for later (layout, scroll bars, paint) runs
    // in passes of the event loop; three quick ones in a row mean it is done.
    for (int quiet = 0, pass = 0; quiet < 3 && pass < 1000; ++pass) {
        const double seconds = timed([] { QCoreApplication::processEvents(); });
        quiet = seconds < 1e-4 ? quiet + 1 : 0;
    }
    return longest;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

struct Bench {
    QTextBrowser* viewer;
    NameTaggedRecord small_page;
    NameTaggedRecord large_page;
    NameTaggedRecord word_page;
    double small_seconds = 0;  // the 2 KB recipe's median, set by the first benchmark
};

NameTaggedRecord page_of(const std::string& title, const std::string& content)
{
    NameTaggedRecord record;
    record.set("TITLE", zstring(title));
    record.set("CONTENT", zstring(content));
    return record;
}

std::string content_field(const NameTaggedRecord& record)
{
    zstring content;
    record.get("CONTENT", content);
    return content.str();
}

void small_recipe(benchmark::State& state, Bench* bench)
{
    std::vector<double> now;
    std::vector<double> today;
    for (auto _ : state) {
        today.push_back(longest_step(*bench->viewer, bench->small_page, described));
        now.push_back(longest_step(*bench->viewer, bench->small_page, styled));
        state.SetIterationTime(now.back());
    }
    bench->small_seconds = median(now);
    state.counters["longest_ms"] = bench->small_seconds * 1e3;
    state.counters["today_ms"] = median(today) * 1e3;
    state.counters["now_to_today"] = bench->small_seconds / median(today);
}

void large_recipe(benchmark::State& state, Bench* bench, const NameTaggedRecord* page)
{
    std::vector<double> steps;
    for (auto _ : state) {
        steps.push_back(longest_step(*bench->viewer, *page, styled));
        state.SetIterationTime(steps.back());
    }
    state.counters["longest_ms"] = median(steps) * 1e3;
    if (bench->small_seconds > 0)
        state.counters["to_2KB"] = median(steps) / bench->small_seconds;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (argc > 2) {
        std::fprintf(stderr, "usage: bench_display [benchmark flags] [BOOK]\n");
        return 2;
    }

    // A window over an empty library, for its viewer.
    QTemporaryDir program_dir;
    if (!program_dir.isValid() || !QDir(program_dir.path()).mkdir(QStringLiteral("_L_")))
        return 1;
    NoPrompts prompts;
    NoShell shell;
    NoPrinter printer;
    ProgramWindow program(prompts, shell, printer, zstring(program_dir.path().toStdString()));
    TfrmMain& window = program.window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;

    Bench bench;
    bench.viewer = window.findChild<QTextBrowser*>("tvRecord");
    const NameTaggedRecord small = synthetic_recipe(1);
    zstring title;
    small.get("TITLE", title);
    bench.small_page = small;
    std::string large;
    for (unsigned n = 0; large.size() < (5u << 20); ++n)
        large += content_field(synthetic_recipe(n));
    bench.large_page = page_of("A feast for a village", large);
    std::string word = content_field(small);
    // In the text between two lines halfway down.
    word.insert(std::min(word.find("<BR>", word.size() / 2), word.size()), std::string(1u << 20, 'x'));
    bench.word_page = page_of(title.str(), word);
    std::printf("showing a recipe: viewer %dx%d, pages of %zu, %zu and %zu bytes; "
                "targets: to_2KB <= 20, now_to_today about 1\n",
                bench.viewer->width(), bench.viewer->height(), content_field(bench.small_page).size(),
                content_field(bench.large_page).size(), content_field(bench.word_page).size());
    std::fflush(stdout);

    benchmark::RegisterBenchmark("display_2KB", small_recipe, &bench)
        ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);
    benchmark::RegisterBenchmark("display_5MB", large_recipe, &bench, &bench.large_page)
        ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);
    benchmark::RegisterBenchmark("display_1MB_word", large_recipe, &bench, &bench.word_page)
        ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(15);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
