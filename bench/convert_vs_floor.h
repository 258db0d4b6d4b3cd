// A conversion into a book against its physical floor: reading the input
// whole with read() and writing a book of the same size durably, in the
// book's folder, as every book is written (with its side files, replaced
// together). The conversion is what `kitchenry-book convert` does: open
// the source by its content, read every recipe into a book, save the book
// durably. Times are wall times, the best of the iterations each (the
// machine may be shared); the Time column is the conversion's, and
// convert_cpu_s its processor time, which other work on the machine does
// not stretch; read_s and save_s are its two steps by the clock, reading
// the records into the book and saving it, each the best. The peak
// memory of one conversion, run alone in a child process, is given against
// the input's size.
#pragma once

#include <benchmark/benchmark.h>

#include <initializer_list>
#include <string>

// A number of recipes other than `records` fails the benchmark. The book is
// written at `book` and removed afterwards.
void convert_vs_floor(benchmark::State& state, const std::string& input, const std::string& book, unsigned records);

// A benchmark program of conversions, as scripts/bench runs it with one
// argument: the synthetic book's path. The input lies beside that book and
// is written when missing; the book made is written beside it too.
struct ConversionBench {
    const char* name;
    std::string (*input)(const std::string& book);  // where the input lies
    bool (*write)(const std::string& input);         // writes it
    const char* book;                                 // the book's file name
    unsigned records;
    int iterations;
};
int run_conversion_bench(int argc, char** argv, std::initializer_list<ConversionBench> benches);
