// The maintenance tools on the synthetic book (50,000 recipes, a few
// thousand repeated titles), each against a stable sort of the titles alone:
// the titles taken out of the book's records and put in order with
// std::stable_sort, as any sort of them must begin by reading them.
//   report / sort     the duplicate-title report
//   removal / sort    the duplicate removal over the whole book
// Usage: bench_tools [benchmark flags] BOOK (BOOK is generated when missing)
#include "Maintenance.h"
#include "synthetic_book.h"

#include <benchmark/benchmark.h>

#include <sstream>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double sort_titles_alone(const BookDatabase& book)
{
    const auto start = Clock::now();
    std::vector<std::string> titles;
    titles.reserve(book.record_count());
    for (const RecordView record : book.records())
        titles.emplace_back(TitleCaption(record));
    std::stable_sort(titles.begin(), titles.end());
    benchmark::DoNotOptimize(titles.data());
    return seconds_since(start);
}

void report_vs_sort(benchmark::State& state, const BookDatabase* book)
{
    double sort_total = 0;
    double report_total = 0;
    for (auto _ : state) {
        sort_total += sort_titles_alone(*book);
        const auto start = Clock::now();
        unsigned count = 0;
        std::ostringstream report;
        DuplicateTitlesReport(
            book->record_count(), [book](unsigned n) { return TitleCaption(book->record(n)); }, report, count);
        const double seconds = seconds_since(start);
        benchmark::DoNotOptimize(report.tellp());
        report_total += seconds;
        state.SetIterationTime(seconds);
        state.counters["duplicates"] = count;
    }
    state.counters["report_to_sort"] = report_total / sort_total;
}

void removal_vs_sort(benchmark::State& state, const BookDatabase* book)
{
    double sort_total = 0;
    double removal_total = 0;
    for (auto _ : state) {
        sort_total += sort_titles_alone(*book);
        BookDatabase copy(*book);
        unsigned count = 0;
        const auto start = Clock::now();
        std::ostringstream report;
        RemoveDuplicateTitles(copy, report, count);
        const double seconds = seconds_since(start);
        benchmark::DoNotOptimize(report.tellp());
        removal_total += seconds;
        state.SetIterationTime(seconds);
        state.counters["removed"] = count;
    }
    state.counters["removal_to_sort"] = removal_total / sort_total;
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_tools [benchmark flags] BOOK\n");
        return 2;
    }
    const std::string path = argv[1];
    zstring message;
    if (!file_exists(path.c_str()) && !write_synthetic_book(path.c_str(), synthetic_recipe_count, message)) {
        std::fprintf(stderr, "bench_tools: %s: %s\n", path.c_str(), message.c_str());
        return 1;
    }
    BookDatabase book;
    File file(path.c_str());
    if (!book.Load(file)) {
        std::fprintf(stderr, "bench_tools: %s: %s\n", path.c_str(), book.message().c_str());
        return 1;
    }
    benchmark::RegisterBenchmark("duplicate_report_vs_sort", report_vs_sort, &book)
        ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
    benchmark::RegisterBenchmark("duplicate_removal_vs_sort", removal_vs_sort, &book)
        ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
