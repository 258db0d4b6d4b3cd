// The readers of recipe managers' exports on 50,000 recipes: MasterCook's
// XML export (about 130 MB of Windows-1252) and a Paprika archive (a gzip
// JSON entry per recipe, about 40 MB), each against reading the same file
// whole with read() (read_MB_per_s, convert_to_read) as well as against the
// byte by byte floor of the other import benchmarks, with the peak memory
// of each conversion against the file's size.
// Usage: bench_import_exports [benchmark flags] BOOK (the files are written
// beside BOOK when missing; BOOK itself is not read)
#include "convert_vs_read.h"
#include "file.h"
#include "synthetic_exports.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

// The whole file with read(), as fast as the disk cache gives it.
double read_whole_seconds(const std::string& path)
{
    const auto start = std::chrono::steady_clock::now();
    std::vector<char> buffer(1 << 20);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    while (fd >= 0 && ::read(fd, buffer.data(), buffer.size()) > 0) {
    }
    if (fd >= 0)
        ::close(fd);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The peak resident memory since the last reset, from the kernel's count.
std::int64_t peak_memory_bytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stoll(line.substr(6)) * 1024;
    }
    return 0;
}

void reset_peak_memory()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

void convert_with_floors(benchmark::State& state, const std::string& path, unsigned (*convert)(const std::string&))
{
    reset_peak_memory();
    convert_vs_read(state, path, convert, synthetic_export_recipe_count);
    const double peak = static_cast<double>(peak_memory_bytes());
    std::ifstream probe(path, std::ios::binary | std::ios::ate);
    const double size = static_cast<double>(probe.tellg());
    const double read_seconds = read_whole_seconds(path);
    state.counters["read_MB_per_s"] = size / 1e6 / read_seconds;
    state.counters["convert_to_read"] = state.counters["convert_MB_per_s"] / (size / 1e6 / read_seconds);
    state.counters["peak_MB"] = peak / 1e6;
    state.counters["peak_to_file"] = peak / size;
}

struct Export {
    const char* name;
    std::string (*path)(const std::string& book);
    bool (*write)(const std::string& path, unsigned count);
    unsigned (*convert)(const std::string& path);
};

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_import_exports [benchmark flags] BOOK\n");
        return 2;
    }
    const Export exports[] = {
        {"mastercook_xml_convert_vs_read", synthetic_mastercook_xml_path, write_synthetic_mastercook_xml,
         convert_mastercook_xml_alone},
        {"paprika_convert_vs_read", synthetic_paprika_path, write_synthetic_paprika, convert_paprika_alone},
    };
    for (const Export& format : exports) {
        const std::string file = format.path(argv[1]);
        if (!file_exists(file.c_str()) && !format.write(file, synthetic_export_recipe_count)) {
            std::fprintf(stderr, "bench_import_exports: %s: the file could not be written\n", file.c_str());
            return 1;
        }
        benchmark::RegisterBenchmark(format.name, convert_with_floors, file, format.convert)
            ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
