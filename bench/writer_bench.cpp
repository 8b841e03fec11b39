// What the window's Add and Delete pay, besides the save, so that no other
// writer's change is lost: the version check of the file beside LoadSigs of
// the same file, and taking the lock. The check is a stat while the file's
// stamps prove the version (ReadSdbVersion); against a version taken while
// they were fresh, as right after a save, it reads and hashes the bytes once
// (ReadSdbVersionFresh).
//
//   writer_bench [--data_dir=DIR] [Google Benchmark flags]
//
// Goal: both checks well under LoadSigs (the check must cost less than
// loading again every time), the lock under a millisecond.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "bench_data.h"
#include "store/sdb_load_save.h"
#include "store/sdb_lock.h"
#include "store/sdb_version.h"
#include "store/sig_list.h"

namespace tessivo::bench {
namespace {

void SetBytes(benchmark::State& state, const std::string& path) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(std::filesystem::file_size(path)));
}

void ReadSdbVersionBench(benchmark::State& state, const Collection& data) {
  for (auto _ : state) benchmark::DoNotOptimize(ReadSdbVersion(data.path).hash);
  SetBytes(state, data.path);
}

void ReadSdbVersionFreshBench(benchmark::State& state, const Collection& data) {
  SdbVersion fresh = StatSdbVersion(data.path);
  fresh.takenAt = 0;  // as if taken within the tick of the file's stamps
  fresh.hash = 1;
  for (auto _ : state) benchmark::DoNotOptimize(ReadSdbVersion(data.path, fresh).hash);
  SetBytes(state, data.path);
}

void LoadSigsBench(benchmark::State& state, const Collection& data) {
  for (auto _ : state) {
    SigList list;
    list.SDBFile = data.path;
    LoadSigs(list);
    benchmark::DoNotOptimize(list.FirstSig.get());
  }
  SetBytes(state, data.path);
}

void SdbLockBench(benchmark::State& state, const Collection& data) {
  for (auto _ : state) {
    const SdbLock lock(data.path);
    benchmark::ClobberMemory();
  }
}

}  // namespace
}  // namespace tessivo::bench

int main(int argc, char** argv) {
  using namespace tessivo::bench;
  return RunOnCollections(argc, argv, "writer_bench", [](const Collection& data) {
    RegisterOnCollection("ReadSdbVersion", ReadSdbVersionBench, data);
    RegisterOnCollection("ReadSdbVersionFresh", ReadSdbVersionFreshBench, data);
    RegisterOnCollection("LoadSigs", LoadSigsBench, data);
    RegisterOnCollection("SdbLock", SdbLockBench, data);
  });
}
