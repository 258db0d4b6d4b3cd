// The page converter's throughput on a synthetic recipe page of 10,000
// recipes (about 20 MB), against its floor: reading the same file byte by
// byte (istream::get) through the same stream type. The MB/s counters are
// taken on the process's CPU time, so that other work on a shared machine
// does not move them; the Time column is the converter's wall time.
// Usage: bench_import [benchmark flags] BOOK (the page is written beside BOOK
// when missing; BOOK itself is not read)
#include "TovinConverter.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

constexpr unsigned page_recipe_count = 10000;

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

// A fixed linear congruential sequence, so every run writes the same page.
class Words {
public:
    const char* next()
    {
        static const char* const words[] = {
            "flour", "butter", "sugar", "salt", "pepper", "onion", "garlic", "tomato", "carrot", "celery",
            "cream", "milk", "egg", "lemon", "thyme", "parsley", "rice", "beans", "stock", "olive",
            "cr\xC3\xA8me", "pur\xC3\xA9\x65", "saut\xC3\xA9", "fra\xC3\xAE" "che", "jalape\xC3\xB1o", "stir", "bake", "simmer",
        };
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        return words[(state_ >> 33) % (sizeof words / sizeof words[0])];
    }

private:
    std::uint64_t state_ = 20261213;
};

// One recipe of about 2 KB in the layout the converter reads: a bold title,
// bold sub-headings with a colon, line breaks, entities and inline markup.
void append_recipe(std::string& page, unsigned index, Words& words)
{
    page += "<B>Recipe " + std::to_string(index) + " " + words.next() + " " + words.next() + "</B><BR>\r\n";
    page += "<B>Serves:</B> 4<BR>\r\n\r\n<B>Ingredients:</B><BR>\r\n";
    for (int line = 0; line < 14; ++line) {
        page += std::to_string(line + 1) + " cup ";
        page += words.next();
        page += " &amp; ";
        page += words.next();
        page += "<BR>\r\n";
    }
    page += "\r\n<b class=\"step\">Method:</b><BR>\r\n";
    for (int line = 0; line < 18; ++line) {
        for (int word = 0; word < 8; ++word) {
            page += word == 3 ? "<i>" : "";
            page += words.next();
            page += word == 3 ? "</i> " : " ";
        }
        page += "&nbsp;until done.<BR>\r\n";
    }
    page += "\r\n";
}

bool write_page(const std::string& path)
{
    Words words;
    std::string page = "<HTML><HEAD><TITLE>Synthetic recipes</TITLE></HEAD><BODY>\r\n";
    for (unsigned i = 0; i < page_recipe_count; ++i)
        append_recipe(page, i, words);
    page += "</BODY></HTML>\r\n";
    return write_file_atomically(path.c_str(), page);
}

unsigned convert_page(const std::string& path)
{
    TovinConverter converter;
    zstring message;
    if (!converter.open_input(File(path.c_str()), message))
        return 0;
    SafeNameTaggedRecord record;
    zstring scratch;
    unsigned count = 0;
    while (converter.read_record(record, scratch))
        ++count;
    return count;
}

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

void convert_vs_read(benchmark::State& state, const std::string& path)
{
    std::ifstream probe(path, std::ios::binary | std::ios::ate);
    const double megabytes = static_cast<double>(probe.tellg()) / 1e6;
    double convert_total = 0;
    double read_total = 0;
    unsigned recipes = 0;
    for (auto _ : state) {
        double cpu_start = cpu_seconds();
        benchmark::DoNotOptimize(read_byte_by_byte(path));
        read_total += cpu_seconds() - cpu_start;

        const auto start = Clock::now();
        cpu_start = cpu_seconds();
        recipes = convert_page(path);
        convert_total += cpu_seconds() - cpu_start;
        state.SetIterationTime(seconds_since(start));
    }
    if (recipes != page_recipe_count)
        state.SkipWithError("the page did not give every recipe");
    const double runs = static_cast<double>(state.iterations());
    state.counters["recipes"] = recipes;
    state.counters["page_MB"] = megabytes;
    state.counters["convert_MB_per_s"] = megabytes * runs / convert_total;
    state.counters["floor_MB_per_s"] = megabytes * runs / read_total;
    state.counters["convert_to_floor"] = read_total / convert_total;
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_import [benchmark flags] BOOK\n");
        return 2;
    }
    const std::string book = argv[1];
    const std::size_t slash = book.find_last_of('/');
    const std::string page = (slash == std::string::npos ? std::string(".") : book.substr(0, slash)) +
                             "/synthetic_recipes.html";
    if (!file_exists(page.c_str()) && !write_page(page)) {
        std::fprintf(stderr, "bench_import: %s: the page could not be written\n", page.c_str());
        return 1;
    }
    benchmark::RegisterBenchmark("convert_vs_read", convert_vs_read, page)
        ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
