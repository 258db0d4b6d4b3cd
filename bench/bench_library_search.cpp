// The library search on the synthetic library (10 books of 50,000 recipes,
// about 1 GB; see synthetic_library.h):
//   index      the index made from nothing, both cores at work: MB of the
//              books and of recipe text a second, against loading the books
//              alone; the index's size against the books'; the peak memory
//   update     one book replaced, then the index brought up to date, against
//              indexing that book alone; only that book is indexed again
//   query      one to three words, common ones among them, the best 100
//              ranked: the median time, against scanning every book (already
//              in memory) for the same words as the per-book search does;
//              also the median processor time of the query's one thread,
//              which is what the query takes on an idle core
// Goals: query median <= 20 ms and query_to_scan <= 1/50 (0.02),
// index_to_books <= 2, peak_MB <= 500, update_to_alone <= 1.5. The clock
// is shared with other programs: run it on a quiet machine.
// Usage: bench_library_search [benchmark flags] BOOK (the library is written
// beside BOOK when missing)
#include "LibraryIndex.h"
#include "LibrarySearch.h"
#include "SearchWords.h"
#include "safe_file.h"
#include "synthetic_library.h"
#include "synthetic_library_folder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <time.h>

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

std::uint64_t folder_bytes(const fs::path& folder)
{
    std::uint64_t bytes = 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            bytes += entry.file_size();
    return bytes;
}

std::uint64_t book_bytes(const fs::path& library)
{
    std::uint64_t bytes = 0;
    for (unsigned book = 0; book < synthetic_library_books; ++book)
        bytes += fs::file_size(library / synthetic_library_book_name(book));
    return bytes;
}

double peak_mb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

struct Bench {
    fs::path library;
    fs::path index_folder;
};

LibraryIndex::Outcome update(LibraryIndex& index)
{
    return index.Update(LibraryIndex::Options(), [](const LibraryIndex::Progress&) {});
}

void index_from_nothing(benchmark::State& state, const Bench* bench)
{
    const double books_mb = book_bytes(bench->library) / 1e6;
    for (auto _ : state) {
        fs::remove_all(bench->index_folder);
        LibraryIndex index(zstring(bench->library.string()), bench->index_folder.string());
        const auto start = Clock::now();
        const LibraryIndex::Outcome outcome = update(index);
        const double seconds = seconds_since(start);
        state.SetIterationTime(seconds);
        state.counters["books_indexed"] = outcome.indexed;
        state.counters["index_s"] = seconds;
        state.counters["index_MB_per_s"] = books_mb / seconds;
        state.counters["text_MB_per_s"] = outcome.text_bytes / 1e6 / seconds;
        state.counters["peak_MB"] = peak_mb();
        state.counters["index_to_books"] = folder_bytes(bench->index_folder) / 1e6 / books_mb;
    }
    // Loading every book alone, as indexing must begin by doing.
    const auto start = Clock::now();
    for (unsigned book = 0; book < synthetic_library_books; ++book) {
        UserSafeFile loaded;
        loaded.set_file_name(zstring((bench->library / synthetic_library_book_name(book)).string()));
        loaded.Load();
        benchmark::DoNotOptimize(loaded.record_count());
    }
    state.counters["load_MB_per_s"] = books_mb / seconds_since(start);
}

void update_one_book(benchmark::State& state, const Bench* bench)
{
    const fs::path replaced = bench->library / synthetic_library_book_name(0);
    const fs::path alone = bench->library.parent_path() / "alone" / "_L_";
    for (auto _ : state) {
        LibraryIndex index(zstring(bench->library.string()), bench->index_folder.string());
        update(index);
        zstring message;
        write_synthetic_library_book(bench->library.string(), 0, synthetic_library_recipes, message, 1);
        auto start = Clock::now();
        const LibraryIndex::Outcome outcome = update(index);
        const double update_seconds = seconds_since(start);
        state.SetIterationTime(update_seconds);

        fs::remove_all(alone.parent_path());
        fs::create_directories(alone);
        fs::create_hard_link(replaced, alone / replaced.filename());
        LibraryIndex only(zstring(alone.string()), (alone.parent_path() / "index").string());
        start = Clock::now();
        update(only);
        const double alone_seconds = seconds_since(start);
        state.counters["books_indexed"] = outcome.indexed;
        state.counters["update_s"] = update_seconds;
        state.counters["alone_s"] = alone_seconds;
        state.counters["update_to_alone"] = update_seconds / alone_seconds;
        // The library as it was, for the next run.
        write_synthetic_library_book(bench->library.string(), 0, synthetic_library_recipes, message, 0);
        update(index);
        fs::remove_all(alone.parent_path());
    }
}

const char* const queries[] = {"butter", "garlic", "butter garlic", "chicken", "lemon chicken", "tomatoes basil",
                               "butter garlic onions", "olive oil", "apple pie", "roasted potatoes thyme"};
constexpr int query_runs = 5;

double thread_seconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void query_vs_scan(benchmark::State& state, const Bench* bench)
{
    LibraryIndex index(zstring(bench->library.string()), bench->index_folder.string());
    update(index);
    std::vector<UserSafeFile> books(synthetic_library_books);
    for (unsigned book = 0; book < synthetic_library_books; ++book) {
        books[book].set_file_name(zstring((bench->library / synthetic_library_book_name(book)).string()));
        books[book].Load();
    }
    for (auto _ : state) {
        LibrarySearch search(index);
        std::vector<double> query_times, query_cpu_times, scan_times;
        double found = 0;
        for (const char* query : queries) {
            for (int run = 0; run < query_runs; ++run) {
                LibraryResults results;
                zstring message;
                const auto start = Clock::now();
                const double cpu_start = thread_seconds();
                search.Find(query, 100, results, message);
                query_cpu_times.push_back(thread_seconds() - cpu_start);
                query_times.push_back(seconds_since(start));
                found += results.hits.size();
            }
            // The same words, looked for in every book as the per-book
            // search does, whatever the case, every word needed.
            Array<zstring> words;
            std::istringstream split(query);
            for (std::string word; split >> word;)
                words.append(zstring(word));
            const auto start = Clock::now();
            for (const UserSafeFile& book : books) {
                SearchMarks marks;
                SearchOutcome outcome;
                SearchRecords(book.records(), words, SearchOptions{false, true}, marks, outcome);
                benchmark::DoNotOptimize(outcome.listed.size());
            }
            scan_times.push_back(seconds_since(start));
        }
        const double query_median = median(query_times);
        const double scan_median = median(scan_times);
        state.SetIterationTime(query_median);
        state.counters["query_median_ms"] = query_median * 1e3;
        state.counters["query_cpu_median_ms"] = median(query_cpu_times) * 1e3;
        state.counters["query_longest_ms"] = *std::max_element(query_times.begin(), query_times.end()) * 1e3;
        state.counters["scan_median_ms"] = scan_median * 1e3;
        state.counters["query_to_scan"] = query_median / scan_median;
        state.counters["hits"] = found / double(query_times.size());
    }
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_library_search [benchmark flags] BOOK\n");
        return 2;
    }
    static Bench bench;
    if (!synthetic_library_folder(argv[1], bench.library))
        return 1;
    bench.index_folder = bench.library.parent_path() / "bench-index";
    benchmark::RegisterBenchmark("library/index", index_from_nothing, &bench)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
    benchmark::RegisterBenchmark("library/update_one_book", update_one_book, &bench)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);
    benchmark::RegisterBenchmark("library/query", query_vs_scan, &bench)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
