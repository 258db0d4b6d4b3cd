// A cookbook of the whole synthetic book (50,000 recipes) in each form, each
// made by a process of its own so that its peak memory is its own:
//   load_ms              BookDatabase::Load of the book
//   ms_per_1000_recipes  writing the cookbook, per 1,000 recipes, by the clock
//   cpu_ms_per_1000_recipes  the same in processor time, which a busy shared
//                        machine disturbs far less
//   peak_MB, peak_to_book  the process's peak memory (ru_maxrss), and that
//                        against the book file's size (goal: at most 1.5)
// Usage: bench_cookbook [benchmark flags] BOOK (BOOK is generated when missing)
//        bench_cookbook --one pdf|epub BOOK OUT   (the measured process)
#include "BookRecipes.h"
#include "Common.h"
#include "Cookbook.h"
#include "synthetic_book.h"

#include <benchmark/benchmark.h>

#include <QDate>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>

#include <sys/resource.h>

namespace {

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double processor_seconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Loads the book, writes the cookbook, and prints "load_s write_s
// write_cpu_s recipes peak_kB" on stdout.
int make_one(int argc, char** argv)
{
    // Fonts need the application object, not a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const char* book_path = argv[3];
    const QString out = QString::fromLocal8Bit(argv[4]);
    auto start = Clock::now();
    BookDatabase book;
    File file(book_path);
    if (!book.Load(file)) {
        std::fprintf(stderr, "bench_cookbook: %s: %s\n", book_path, book.message().c_str());
        return 1;
    }
    const double load = seconds_since(start);

    const BookRecipes recipes(book);
    CookbookInfo info;
    info.title = QStringLiteral("Synthetic");
    info.date = QDate::currentDate();
    QString error;
    start = Clock::now();
    const double cpu_start = processor_seconds();
    const CookbookResult result = write_cookbook(out, recipes, info, nullptr, error);
    const double write = seconds_since(start);
    const double write_cpu = processor_seconds() - cpu_start;
    QFile::remove(out);
    if (result != CookbookResult::written) {
        std::fprintf(stderr, "bench_cookbook: %s\n", qPrintable(error));
        return 1;
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("%f %f %f %zu %ld\n", load, write, write_cpu, recipes.count(), usage.ru_maxrss);
    return 0;
}

void cookbook(benchmark::State& state, const char* form, std::string program, std::string book)
{
    const QString out = QString::fromStdString(book) + QStringLiteral(".cookbook.") + QString::fromLatin1(form);
    const double book_bytes = static_cast<double>(QFile(QString::fromStdString(book)).size());
    for (auto _ : state) {
        QProcess child;
        child.start(QString::fromStdString(program),
                    {"--one", form, QString::fromStdString(book), out});
        child.waitForFinished(-1);
        double load = 0;
        double write = 0;
        double write_cpu = 0;
        std::size_t recipes = 0;
        long peak_kb = 0;
        const QByteArray figures = child.readAllStandardOutput();
        if (child.exitCode() != 0 ||
            std::sscanf(figures.constData(), "%lf %lf %lf %zu %ld", &load, &write, &write_cpu, &recipes, &peak_kb) != 5) {
            state.SkipWithError(child.readAllStandardError().constData());
            break;
        }
        state.SetIterationTime(write);
        state.counters["load_ms"] = 1000 * load;
        const double thousands = static_cast<double>(recipes) / 1000;
        state.counters["ms_per_1000_recipes"] = 1000 * write / thousands;
        state.counters["cpu_ms_per_1000_recipes"] = 1000 * write_cpu / thousands;
        state.counters["peak_MB"] = static_cast<double>(peak_kb) * 1024 / 1e6;
        state.counters["peak_to_book"] = static_cast<double>(peak_kb) * 1024 / book_bytes;
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 5 && std::strcmp(argv[1], "--one") == 0)
        return make_one(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_cookbook [benchmark flags] BOOK\n");
        return 2;
    }
    const std::string path = argv[1];
    zstring message;
    if (!file_exists(path.c_str()) && !write_synthetic_book(path.c_str(), synthetic_recipe_count, message)) {
        std::fprintf(stderr, "bench_cookbook: %s: %s\n", path.c_str(), message.c_str());
        return 1;
    }
    for (const char* form : {"pdf", "epub"})
        benchmark::RegisterBenchmark((std::string("cookbook_") + form).c_str(), cookbook, form, std::string(argv[0]), path)
            ->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
