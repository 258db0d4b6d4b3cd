// Converting a folder of 200 saved recipe web pages (JSON-LD, about 100 KB
// each) into a book, against reading them and writing the book durably.
// Usage: bench_import_pages [benchmark flags] BOOK (the folder is written
// beside BOOK when missing; BOOK itself is not read)
#include "convert_vs_floor.h"
#include "synthetic_page.h"
#include "synthetic_web_pages.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_import_pages [benchmark flags] BOOK\n");
        return 2;
    }
    const std::string folder = synthetic_web_pages_path(argv[1]);
    if (!std::filesystem::is_directory(folder) && !write_synthetic_web_pages(folder)) {
        std::fprintf(stderr, "bench_import_pages: %s: the pages could not be written\n", folder.c_str());
        return 1;
    }
    benchmark::RegisterBenchmark("web_pages_convert_vs_floor", convert_vs_floor, folder,
                                 beside_book(argv[1], "Web pages_1"), synthetic_web_page_count)
        ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
