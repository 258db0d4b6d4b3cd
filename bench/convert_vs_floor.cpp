/*
 * Measures converting a recipe input into a saved book against a floor: reading every input byte
 * with read() plus durably writing a book of the converted book's size together with its two side
 * files. convert_vs_floor first forks a child to take the peak memory of one conversion. Each
 * iteration then converts, notes the book's size, removes the book and times the floor at that
 * size. The best time across iterations is reported for each figure. run_conversion_bench writes
 * each missing input and registers one benchmark per ConversionBench, with its book placed beside
 * the BOOK argument.
 */
#include "convert_vs_floor.h"

#include "Common.h"
#include "ReadRecords.h"
#include "RecipeSourceFactory.h"
#include "file.h"
#include "synthetic_page.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <limits>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// Book bytes are written in chunks of this size (1 MiB); for example, 2.5 MiB goes out as 1, 1 and
// 0.5 MiB.
constexpr std::size_t piece = 1 << 20;

double seconds_since(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double cpu_seconds()
{
    timespec now;
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    // The CPU time of the whole process, over all its threads, as seconds plus nanoseconds.
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Every byte of the file, or of every file of the folder, with read().
std::uint64_t read_whole(const std::string& path)
{
    std::uint64_t bytes = 0;
    std::vector<std::string> files;
    // Only the folder's top-level entries are read. An entry that cannot be opened or stat'ed is
    // passed over and adds nothing.
    if (std::filesystem::is_directory(path)) {
        for (const auto& entry : std::filesystem::directory_iterator(path))
            files.push_back(entry.path().string());
    } else {
        files.push_back(path);
    }
    for (const std::string& file : files) {
        const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat st;
        if (fd < 0 || ::fstat(fd, &st) != 0) {
            if (fd >= 0)
                ::close(fd);
            continue;
        }
        // The buffer is sized from fstat, and the loop stops at that size, at end of file or on an
        // error. A file that grew since the stat is read only up to the stat size.
        std::vector<char> buffer(static_cast<std::size_t>(st.st_size));
        std::size_t done = 0;
        ssize_t n;
        while (done < buffer.size() && (n = ::read(fd, buffer.data() + done, buffer.size() - done)) > 0)
            done += static_cast<std::size_t>(n);
        ::close(fd);
        // The bytes actually read are counted, and the caller hands the total to DoNotOptimize.
        bytes += done;
    }
    return bytes;
}

std::uint64_t size_of(const std::string& path)
{
    std::uint64_t bytes = 0;
    // A plain file gives its own size. A folder sums only its top-level regular files, whereas
    // read_whole opens every entry.
    if (!std::filesystem::is_directory(path))
        return std::filesystem::file_size(path);
    for (const auto& entry : std::filesystem::directory_iterator(path))
        if (entry.is_regular_file())
            bytes += entry.file_size();
    return bytes;
}

// Writes a book of that many bytes durably, as every book is written: with
// its two side files, replaced together.
bool write_durably(const std::string& book, std::uint64_t bytes)
{
    const std::string block(piece, 'x');
    AtomicFileGroup group;
    AtomicFile& file = group.add(book.c_str());
    for (std::uint64_t left = bytes; left > 0;) {
        const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(left, piece));
        file.write(block.data(), n);
        left -= n;
    }
    group.add((book + ".best").c_str()).write("0 ");
    group.add((book + ".meta").c_str()).write("0 ");
    // Success is only a commit that reports replaced; any other result counts as failure.
    return group.commit() == AtomicFileGroup::Result::replaced;
}

void remove_book(const std::string& book)
{
    // Removes the book and both side files; a file that does not exist is passed over.
    for (const char* side : {"", ".best", ".meta"})
        std::filesystem::remove(book + side);
}

// How long the two steps of a conversion took, by the clock.
struct Steps {
    double read = 0;  // opening the source and reading every record into the book
    double save = 0;  // saving the book durably
};

// The recipes read into the book and saved; 0 when it failed.
unsigned convert(const std::string& input, const std::string& book_path, Steps& steps)
{
    const auto start = Clock::now();
    zstring message;
    const std::unique_ptr<RecipeSource> source = open_recipe_source(File(input.c_str()), nullptr, message);
    if (!source)
        return 0;
    BookDatabase book;
    book.set_file_name(book_path.c_str());
    const unsigned count = ReadRecordsInto(book, *source);
    steps.read = seconds_since(start);
    const auto save_start = Clock::now();
    const bool saved = SaveNewBook(book, message);
    steps.save = seconds_since(save_start);
    // A failed save reports 0 even when records were read.
    return saved ? count : 0;
}

// The peak resident memory of one conversion in a child process, in bytes;
// 0 when it failed.
double converted_alone_peak(const std::string& input, const std::string& book)
{
    // The child converts and leaves through _exit with status 0 only when recipes were saved. This
    // skips exit handlers and stdio flushing that would otherwise repeat the parent's.
    const pid_t child = ::fork();
    if (child == 0) {
        Steps steps;
        ::_exit(convert(input, book, steps) > 0 ? 0 : 1);
    }
    int status = 0;
    rusage usage{};
    // wait4 returns the child's own resource usage. A failed fork, failed wait, abnormal end or
    // nonzero status gives 0.
    if (child < 0 || ::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return 0;
    remove_book(book);
    // ru_maxrss is taken as kilobytes, so it is multiplied by 1024 to give bytes.
    return static_cast<double>(usage.ru_maxrss) * 1024;
}

}  // namespace

void convert_vs_floor(benchmark::State& state, const std::string& input, const std::string& book, unsigned records)
{
    const double input_bytes = static_cast<double>(size_of(input));
    // Measured first, while this process holds nothing a child would share.
    const double peak = converted_alone_peak(input, book);
    // Each best starts at the largest double, so the first iteration replaces it.
    double best_floor = std::numeric_limits<double>::max();
    double best_convert = std::numeric_limits<double>::max();
    double best_convert_cpu = std::numeric_limits<double>::max();
    // The read and save bests are kept apart, so they may come from different iterations.
    Steps best_steps{std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};
    unsigned converted = 0;
    double book_bytes = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        const double cpu_start = cpu_seconds();
        Steps steps;
        converted = convert(input, book, steps);
        best_convert_cpu = std::min(best_convert_cpu, cpu_seconds() - cpu_start);
        best_steps.read = std::min(best_steps.read, steps.read);
        best_steps.save = std::min(best_steps.save, steps.save);
        const double convert_seconds = seconds_since(start);
        state.SetIterationTime(convert_seconds);
        best_convert = std::min(best_convert, convert_seconds);
        // The book's size is taken before it is removed. It is 0 when conversion failed, and the
        // floor then writes an empty book.
        book_bytes = converted ? static_cast<double>(std::filesystem::file_size(book)) : 0;
        remove_book(book);

        start = Clock::now();
        // The floor is reading the input followed by a durable write of the same size as the
        // converted book.
        benchmark::DoNotOptimize(read_whole(input));
        const bool written = write_durably(book, static_cast<std::uint64_t>(book_bytes));
        best_floor = std::min(best_floor, seconds_since(start));
        remove_book(book);
        if (!written)
            state.SkipWithError("the floor's file could not be written");
    }
    // converted holds only the last iteration's count.
    if (converted != records)
        state.SkipWithError("the input did not give every recipe");
    state.counters["recipes"] = converted;
    state.counters["input_MB"] = input_bytes / 1e6;
    state.counters["book_MB"] = book_bytes / 1e6;
    state.counters["floor_s"] = best_floor;
    state.counters["convert_s"] = best_convert;
    state.counters["convert_cpu_s"] = best_convert_cpu;
    state.counters["read_s"] = best_steps.read;
    state.counters["save_s"] = best_steps.save;
    // The ratio of the best times; for example, a best conversion of 3 s over a best floor of 1.5
    // s gives 2.
    state.counters["convert_to_floor"] = best_convert / best_floor;
    state.counters["peak_MB"] = peak / 1e6;
    // For example, a 400 MB peak for a 200 MB input gives 2.
    state.counters["peak_to_input"] = peak / input_bytes;
}

int run_conversion_bench(int argc, char** argv, std::initializer_list<ConversionBench> benches)
{
    benchmark::Initialize(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s [benchmark flags] BOOK\n", argv[0]);
        return 2;
    }
    for (const ConversionBench& bench : benches) {
        // Each entry derives its input path from the BOOK argument.
        const std::string input = bench.input(argv[1]);
        if (!std::filesystem::exists(input) && !bench.write(input)) {
            std::fprintf(stderr, "%s: %s: the input could not be written\n", argv[0], input.c_str());
            return 1;
        }
        // Each entry supplies its own name, book file name, expected record count and iteration
        // count.
        benchmark::RegisterBenchmark(bench.name, convert_vs_floor, input, beside_book(argv[1], bench.book),
                                     bench.records)
            ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(bench.iterations);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
