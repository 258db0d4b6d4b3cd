// A converter's throughput against its floor: reading the same file byte by
// byte (istream::get) through the same stream type. The MB/s counters are
// taken on the process's CPU time, so that other work on a shared machine
// does not move them; the Time column is the converter's wall time (register
// the benchmark with UseManualTime).
#pragma once

#include <benchmark/benchmark.h>

#include <string>

// `convert` reads every record of the file and returns their number; a
// number other than `records` fails the benchmark.
void convert_vs_read(benchmark::State& state, const std::string& path, unsigned (*convert)(const std::string&),
                     unsigned records);
