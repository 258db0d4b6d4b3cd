// The MealMaster reader's throughput on a synthetic MealMaster file of
// 50,000 recipes (about 100 MB) against reading the same file byte by byte
// through the same stream, and the process's peak memory against the file's
// size: the reader holds one recipe at a time, never the file.
// Usage: bench_import_mealmaster [benchmark flags] BOOK (the file is written
// beside BOOK when missing; BOOK itself is not read)
#include "convert_vs_read.h"
#include "file.h"
#include "synthetic_mealmaster.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>

#include <sys/resource.h>

namespace {

void convert_with_peak_memory(benchmark::State& state, const std::string& path)
{
    convert_vs_read(state, path, convert_mealmaster_alone, synthetic_mealmaster_recipe_count);
    rusage usage;
    ::getrusage(RUSAGE_SELF, &usage);
    const double peak_megabytes = static_cast<double>(usage.ru_maxrss) * 1024 / 1e6;
    std::ifstream probe(path, std::ios::binary | std::ios::ate);
    state.counters["peak_MB"] = peak_megabytes;
    state.counters["peak_to_file"] = peak_megabytes * 1e6 / static_cast<double>(probe.tellg());
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_import_mealmaster [benchmark flags] BOOK\n");
        return 2;
    }
    const std::string file = synthetic_mealmaster_path(argv[1]);
    if (!file_exists(file.c_str()) && !write_synthetic_mealmaster(file, synthetic_mealmaster_recipe_count)) {
        std::fprintf(stderr, "bench_import_mealmaster: %s: the file could not be written\n", file.c_str());
        return 1;
    }
    benchmark::RegisterBenchmark("mealmaster_convert_vs_read", convert_with_peak_memory, file)
        ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
