// Converting a synthetic MealMaster file of 50,000 recipes (about 100 MB)
// into a book, against reading it and writing the book durably, and the
// conversion's peak memory against the file's size.
// Usage: bench_import_mealmaster [benchmark flags] BOOK (the file is written
// beside BOOK when missing; BOOK itself is not read)
#include "convert_vs_floor.h"
#include "file.h"
#include "synthetic_mealmaster.h"
#include "synthetic_page.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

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
    benchmark::RegisterBenchmark("mealmaster_convert_vs_floor", convert_vs_floor, file,
                                 beside_book(argv[1], "MealMaster_1"), synthetic_mealmaster_recipe_count)
        ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
