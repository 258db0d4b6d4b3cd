// The page converter's throughput on a synthetic recipe page of 10,000
// recipes (about 20 MB), against its floor: reading the same file byte by
// byte (istream::get) through the same stream type. The MB/s counters are
// taken on the process's CPU time, so that other work on a shared machine
// does not move them; the Time column is the converter's wall time.
// Usage: bench_import [benchmark flags] BOOK (the page is written beside BOOK
// when missing; BOOK itself is not read)
#include "TovinConverter.h"
#include "synthetic_page.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double cpu_seconds()
{
    timespec now;
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

std::uint64_t read_byte_by_byte(const std::string& path)
{
    PageInputStream in;
    in.open(path.c_str());
    std::uint64_t sum = 0;
    char c;
    while (in.get(c))
        sum += static_cast<unsigned char>(c);
    return sum;
}

void convert_vs_read(benchmark::State& state, const std::string& path)
{
    std::ifstream probe(path, std::ios::binary | std::ios::ate);
    const double megabytes = static_cast<double>(probe.tellg()) / 1e6;
    double convert_total = 0;
    double read_total = 0;
    unsigned recipes = 0;
    for (auto _ : state) {
        double cpu_start = cpu_seconds();
        benchmark::DoNotOptimize(read_byte_by_byte(path));
        read_total += cpu_seconds() - cpu_start;

        const auto start = Clock::now();
        cpu_start = cpu_seconds();
        recipes = convert_page_alone(path);
        convert_total += cpu_seconds() - cpu_start;
        state.SetIterationTime(seconds_since(start));
    }
    if (recipes != synthetic_page_recipe_count)
        state.SkipWithError("the page did not give every recipe");
    const double runs = static_cast<double>(state.iterations());
    state.counters["recipes"] = recipes;
    state.counters["page_MB"] = megabytes;
    state.counters["convert_MB_per_s"] = megabytes * runs / convert_total;
    state.counters["floor_MB_per_s"] = megabytes * runs / read_total;
    state.counters["convert_to_floor"] = read_total / convert_total;
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_import [benchmark flags] BOOK\n");
        return 2;
    }
    const std::string page = synthetic_page_path(argv[1]);
    if (!file_exists(page.c_str()) && !write_synthetic_page(page)) {
        std::fprintf(stderr, "bench_import: %s: the page could not be written\n", page.c_str());
        return 1;
    }
    benchmark::RegisterBenchmark("convert_vs_read", convert_vs_read, page)
        ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
