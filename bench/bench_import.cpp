// Converting a synthetic page of 10,000 recipes with bold titles (about 20 MB)
// into a book, against reading it and writing the book durably.
// Usage: bench_import [benchmark flags] BOOK (the page is written beside BOOK
// when missing; BOOK itself is not read)
#include "convert_vs_floor.h"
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
    benchmark::RegisterBenchmark("page_convert_vs_floor", convert_vs_floor, page, beside_book(argv[1], "Page_1"),
                                 synthetic_page_recipe_count)
        ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
