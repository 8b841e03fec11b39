#pragma once
// Where the benchmark collections live and which of them are there.

#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

namespace tessivo::bench {

struct Collection {
  std::string Name;  // the benchmark's argument label: "fortunes", "fortunes-x100"
  std::string Path;
};

// The data folder: --data_dir=DIR (taken out of argv), else $TESSIVO_BENCH_DATA,
// else the build's bench-data folder.
std::string TakeDataDir(int& argc, char** argv);

// The collections found in dir. Each one missing is named on stderr, after
// the program's name, together with the command that makes it, so a bare run
// explains itself.
std::vector<Collection> FindCollections(const std::string& dir, const char* program);

// The whole main of a benchmark program: takes the data folder and Google
// Benchmark's flags from argv, has registerFor register the benchmarks of each
// collection found, and runs them. Returns the exit status (0 when nothing is
// found: a missing collection skips its benchmarks, it is no failure).
int RunOnCollections(int argc, char** argv, const char* program,
                     const std::function<void(const Collection&)>& registerFor);

// Registers body as "what/<collection>", timed in milliseconds of real time:
// loads and saves spend much of theirs waiting on the kernel and the disk.
void RegisterOnCollection(const char* what, void (*body)(benchmark::State&, const Collection&), const Collection& data);

}  // namespace tessivo::bench
