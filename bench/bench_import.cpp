// The page converter's throughput on a synthetic recipe page of 10,000
// recipes (about 20 MB), against its floor: reading the same file byte by
// byte (istream::get) through the same stream type. The MB/s counters are
// taken on the process's CPU time, so that other work on a shared machine
// does not move them; the Time column is the converter's wall time.
// Usage: bench_import [benchmark flags] BOOK (the page is written beside BOOK
// when missing; BOOK itself is not read)
#include "convert_vs_read.h"
#include "file.h"
#include "synthetic_page.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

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
    benchmark::RegisterBenchmark("convert_vs_read", convert_vs_read, page, convert_page_alone,
                                 synthetic_page_recipe_count)
        ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
