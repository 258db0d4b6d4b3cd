// Storage figures on the synthetic book, each against its plain baseline:
//   load / read      UserSafeFile Load vs reading the file's bytes into memory
//   save / write     Save vs writing as many bytes to a new file, and vs the
//                    same write made durable (fsync), as Save's is
//   unscramble       throughput of the scrambler over the book's content
// Usage: bench_storage [benchmark flags] BOOK (BOOK is generated when missing)
#include "crypt.h"
#include "safe_file.h"
#include "synthetic_book.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// Elapsed time by the steady clock, which changes to the system clock do not move.
double seconds_since(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

std::string read_whole_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    in.seekg(0, std::ios::end);
    // The string is sized from the end position first, so one binary read fills it without growing
    // it or translating newlines.
    std::string bytes(static_cast<std::size_t>(in.tellg()), '\0');
    in.seekg(0);
    in.read(&bytes[0], static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

// The baseline write: a new file, the bytes, and an fsync when durable.
void write_new_file(const std::string& path, const std::string& bytes, bool durable)
{
    // When open fails, fd stays negative and every later step is skipped, so the call returns
    // having written nothing.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    std::size_t done = 0;
    // write may take fewer bytes than asked, so the loop resumes at done until all are out; for
    // example, a 10 MB string taken as 6 MB and then 4 MB ends with done at 10 MB. A zero or
    // negative return ends the loop early.
    while (fd >= 0 && done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    // Only the durable variant waits for the data to reach the disk before the file is closed.
    if (durable && fd >= 0)
        ::fsync(fd);
    if (fd >= 0)
        ::close(fd);
}

void set_average_ms(benchmark::State& state, const char* name, double total_seconds)
{
    // The counter is the average per iteration in milliseconds; for example, 0.5 s over 5
    // iterations gives 1000 * 0.5 / 5 = 100 ms.
    state.counters[name] = benchmark::Counter(1000.0 * total_seconds / static_cast<double>(state.iterations()));
}

// Each iteration times a plain read and a Load of the same file. Only Load's time is handed to the
// framework as the iteration time, while both totals feed the averages and their ratio.
void load_vs_read(benchmark::State& state, const std::string& path)
{
    double read_total = 0;
    double load_total = 0;
    for (auto _ : state) {
        {
            const auto start = Clock::now();
            const std::string bytes = read_whole_file(path);
            read_total += seconds_since(start);
            benchmark::DoNotOptimize(bytes.data());
        }
        UserSafeFile book;
        const auto start = Clock::now();
        // The File is made inside the timed span, so opening the file counts toward Load's time.
        File file(path.c_str());
        if (!book.Load(file))
            state.SkipWithError("the book did not load");
        const double load = seconds_since(start);
        load_total += load;
        state.SetIterationTime(load);
    }
    set_average_ms(state, "read_ms", read_total);
    set_average_ms(state, "load_ms", load_total);
    // A load_to_read above 1 means Load is slower than reading the raw bytes; for example, 30 ms
    // over 10 ms gives 3.
    state.counters["load_to_read"] = load_total / read_total;
}

void save_vs_write(benchmark::State& state, const std::string& path)
{
    // The baselines write the book file's own bytes, so their size is that of the file the book
    // was loaded from.
    const std::string bytes = read_whole_file(path);
    UserSafeFile book;
    File source(path.c_str());
    if (!book.Load(source)) {
        state.SkipWithError("the book did not load");
        return;
    }
    // Both scratch files sit beside the book, so they are on the same filesystem as the file being
    // measured.
    const std::string plain_path = path + ".bench-write";
    const std::string saved_path = path + ".bench-save";
    double write_total = 0;
    double durable_total = 0;
    double save_total = 0;
    // Each write starts with no dirty pages left by the one before, so no
    // write pays for another's writeback.
    for (auto _ : state) {
        ::unlink(plain_path.c_str());
        ::sync();
        auto start = Clock::now();
        write_new_file(plain_path, bytes, false);
        write_total += seconds_since(start);
        ::unlink(plain_path.c_str());
        ::sync();

        start = Clock::now();
        write_new_file(plain_path, bytes, true);
        // No sync follows, because the fsync has already flushed this file's pages.
        durable_total += seconds_since(start);
        ::unlink(plain_path.c_str());

        ::unlink(saved_path.c_str());
        ::sync();
        start = Clock::now();
        // Creating the target File is inside the timed span, so it counts toward Save.
        File target(saved_path.c_str());
        if (!book.Save(target))
            state.SkipWithError("the book did not save");
        const double save = seconds_since(start);
        save_total += save;
        state.SetIterationTime(save);
    }
    ::unlink(plain_path.c_str());
    ::unlink(saved_path.c_str());
    set_average_ms(state, "write_ms", write_total);
    set_average_ms(state, "durable_write_ms", durable_total);
    set_average_ms(state, "save_ms", save_total);
    // Each ratio divides Save's total by a baseline's total; a save_to_durable_write near 1 means
    // Save costs about as much as one durable write of the same bytes.
    state.counters["save_to_write"] = save_total / write_total;
    state.counters["save_to_durable_write"] = save_total / durable_total;
}

void unscramble(benchmark::State& state, const std::string& path)
{
    std::string content = read_whole_file(path);
    const UsrCrypt crypt(default_book_key().c_str());
    for (auto _ : state) {
        // The same buffer is unscrambled in place on every iteration.
        crypt.unscramble(&content[0], content.size());
        // ClobberMemory makes the in-place writes count as observed, so the compiler cannot drop
        // the unscrambling.
        benchmark::ClobberMemory();
    }
    // The byte total is the content size times the iterations; for example, 20 MB over 50
    // iterations is 1e9 bytes. kIsRate divides by the elapsed time, giving GB per second.
    const double bytes = static_cast<double>(content.size()) * static_cast<double>(state.iterations());
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
    state.counters["GB_per_s"] = benchmark::Counter(bytes / 1e9, benchmark::Counter::kIsRate);
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // Initialize has already removed the benchmark flags, so only the program name and BOOK
    // remain.
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_storage [benchmark flags] BOOK\n");
        return 2;
    }
    const std::string path = argv[1];
    // The book is generated only when missing; an existing file is used as it stands.
    if (!file_exists(path.c_str())) {
        zstring message;
        if (!write_synthetic_book(path.c_str(), synthetic_recipe_count, message)) {
            std::fprintf(stderr, "bench_storage: %s: %s\n", path.c_str(), message.c_str());
            return 1;
        }
    }
    // The first two benchmarks report manual time over a fixed 5 iterations. Unscramble is timed
    // by the framework, which also picks its iteration count.
    benchmark::RegisterBenchmark("load_vs_read", load_vs_read, path)
        ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
    benchmark::RegisterBenchmark("save_vs_write", save_vs_write, path)
        ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
    benchmark::RegisterBenchmark("unscramble", unscramble, path)->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
