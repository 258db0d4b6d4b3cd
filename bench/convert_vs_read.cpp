/*
 * Times each iteration twice on the process's processor clock: a byte-by-byte pass over the file
 * through PageInputStream, then the converter. Only the converter's wall time goes to the
 * benchmark as the iteration's time. Both processor totals become throughput counters at the end.
 */
#include "convert_vs_read.h"

#include "PageInputStream.h"

#include <chrono>
#include <cstdint>
#include <ctime>
#include <fstream>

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

// Summing the bytes gives a result that DoNotOptimize keeps, so the reads cannot be dropped.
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

}  // namespace

void convert_vs_read(benchmark::State& state, const std::string& path, unsigned (*convert)(const std::string&),
                     unsigned records)
{
    std::ifstream probe(path, std::ios::binary | std::ios::ate);
    const double megabytes = static_cast<double>(probe.tellg()) / 1e6;
    double convert_total = 0;
    double read_total = 0;
    unsigned converted = 0;
    for (auto _ : state) {
        double cpu_start = cpu_seconds();
        benchmark::DoNotOptimize(read_byte_by_byte(path));
        read_total += cpu_seconds() - cpu_start;

        // The floor read stays outside this wall-clock stretch, so it never counts in the Time
        // column.
        const auto start = Clock::now();
        cpu_start = cpu_seconds();
        converted = convert(path);
        convert_total += cpu_seconds() - cpu_start;
        state.SetIterationTime(seconds_since(start));
    }
    // Only the last iteration's count is checked.
    if (converted != records)
        state.SkipWithError("the file did not give every recipe");
    const double runs = static_cast<double>(state.iterations());
    state.counters["recipes"] = converted;
    state.counters["file_MB"] = megabytes;
    state.counters["convert_MB_per_s"] = megabytes * runs / convert_total;
    state.counters["floor_MB_per_s"] = megabytes * runs / read_total;
    // This equals convert_MB_per_s over floor_MB_per_s: a 0.5 s floor against a 2 s conversion
    // gives 0.25.
    state.counters["convert_to_floor"] = read_total / convert_total;
}
