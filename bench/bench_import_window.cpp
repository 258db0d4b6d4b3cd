// The recipe page import through the worker thread and the main window (every
// record handed to the window, listed and counted in the status bar), against
// the converter alone, on the synthetic page of 10,000 recipes.
// Usage: bench_import_window [benchmark flags] BOOK (the page is written
// beside BOOK when missing; BOOK itself is not read)
#include "DeveloperTools.h"
#include "Prompts.h"
#include "ProgramWindow.h"
#include "window_seams.h"
#include "synthetic_page.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Answers the import's dialogs: the page, then the new book's name.
class ImportPrompts : public NoPrompts {
public:
    explicit ImportPrompts(std::string page) : page_(std::move(page)) {}
    bool open_recipe_file(zstring& path) override
    {
        path = zstring(page_);
        return true;
    }
    bool confirm_replace(const zstring&) override { return true; }
    DialogResult run_new_book(BookDatabase& book) override
    {
        book.set_title("Synthetic");
        book.set_icon_number(9);
        return DialogResult::ok;
    }

private:
    std::string page_;
};

void import_vs_convert(benchmark::State& state, const std::string& page)
{
    QTemporaryDir program;
    ImportPrompts prompts(page);
    NoShell shell;
    NoPrinter printer;
    ProgramWindow program_window(prompts, shell, printer, zstring(program.path().toStdString()));
    TfrmMain& window = program_window.window;
    auto* tools = window.findChild<DeveloperTools*>();
    QAction* import = window.findChild<QAction*>("actImportTovinHtml");
    double convert_total = 0;
    double import_total = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        benchmark::DoNotOptimize(convert_page_alone(page));
        convert_total += seconds_since(start);

        QEventLoop loop;
        QObject::connect(tools, &DeveloperTools::importFinished, &loop, &QEventLoop::quit);
        start = Clock::now();
        import->trigger();
        loop.exec();
        const double seconds = seconds_since(start);
        import_total += seconds;
        state.SetIterationTime(seconds);
        if (program_window.book.count() != synthetic_page_recipe_count)
            state.SkipWithError("the window did not receive every recipe");
    }
    state.counters["import_to_convert"] = import_total / convert_total;
}

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_import_window [benchmark flags] BOOK\n");
        return 2;
    }
    const std::string page = synthetic_page_path(argv[1]);
    if (!file_exists(page.c_str()) && !write_synthetic_page(page)) {
        std::fprintf(stderr, "bench_import_window: %s: the page could not be written\n", page.c_str());
        return 1;
    }
    benchmark::RegisterBenchmark("import_through_window_vs_converter", import_vs_convert, page)
        ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
