/*
 * Turns a benchmark program's command line into a run over the collection files on disk.
 * RunOnCollections drives it: it settles the data folder, lets Google Benchmark parse the
 * remaining flags, looks for the known files and hands each one found to the caller's callback.
 * Registration has to finish before the run starts.
 */
#include "bench_data.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string_view>

namespace tessivo::bench {
namespace {

struct Wanted {
  // Both the file's stem in the data folder and the label in benchmark names.
  const char* Name;
  // Used only in the printed make command; the file found is not checked against it.
  int Fold;
};

constexpr Wanted kWanted[] = {{"fortunes", 1}, {"fortunes-x100", 100}};

}  // namespace

std::string TakeDataDir(int& argc, char** argv) {
  constexpr std::string_view kFlag = "--data_dir=";
  std::string dir;
  // Kept arguments slide down over removed ones, after argv[0]: {p, --data_dir=/d, --x} becomes
  // {p, --x} with argc 2. A repeated flag's last value wins, and an empty one falls through to the
  // environment.
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    if (arg.starts_with(kFlag)) {
      dir = arg.substr(kFlag.size());
    } else {
      argv[kept++] = argv[i];
    }
  }
  argc = kept;
  if (!dir.empty()) return dir;
  if (const char* env = std::getenv("TESSIVO_BENCH_DATA"); env != nullptr && *env != '\0') return env;
  return TESSIVO_BENCH_DATA_DIR;
}

std::vector<Collection> FindCollections(const std::string& dir, const char* program) {
  std::vector<Collection> found;
  for (const Wanted& wanted : kWanted) {
    const std::string path = dir + "/" + wanted.Name + ".sdb";
    if (std::filesystem::is_regular_file(path)) {
      found.push_back({wanted.Name, path});
      continue;
    }
    std::cerr << program << ": " << path << " is missing; its benchmarks are skipped. Make it with\n"
              << "  scripts/make-fortunes-sdb " << path << ' ' << wanted.Fold << "\n"
              << "or, for the build's own data folder, cmake --build <build> --target bench-data\n";
  }
  return found;
}

int RunOnCollections(int argc, char** argv, const char* program,
                     const std::function<void(const Collection&)>& registerFor) {
  // Must come first: ReportUnrecognizedArguments would reject --data_dir.
  const std::string dir = TakeDataDir(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  const std::vector<Collection> collections = FindCollections(dir, program);
  if (collections.empty()) {
    std::cerr << program << ": no collection in " << dir << "; nothing to measure.\n";
    return 0;
  }
  for (const Collection& data : collections) registerFor(data);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

void RegisterOnCollection(const char* what, void (*body)(benchmark::State&, const Collection&),
                          const Collection& data) {
  const std::string name = std::string(what) + "/" + data.Name;
  // The library copies name and data, so neither has to outlive this call.
  benchmark::RegisterBenchmark(name.c_str(), body, data)->Unit(benchmark::kMillisecond)->UseRealTime();
}

}  // namespace tessivo::bench
